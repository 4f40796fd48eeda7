#!/usr/bin/env bash
# stable_horse.sh <yearling> <content dir>: a player opens the stable from the main menu, buys horse 2 with
# exactly its price, selects it, dresses it with a bought blanket, goes back and plays level 1: the player
# horse wears horse 2's coat and the blanket. After a restart the care scene's foal and the campaign's horse
# still do.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

S=/Canvas/HorseSelecion/Shop
C=/Canvas/HorseCustomization
cat >"$work/buy.rows" <<EOF
setpref Cash int 1500	=	ok
get MainMenuScript.HorseSelecion	activeInHierarchy	false
press /Canvas/MainMenu/StableBtn	=	ok
get MainMenuScript.HorseSelecion	activeInHierarchy	true
get /StableStage	activeInHierarchy	true
get /Canvas/MainMenu	activeInHierarchy	false
press $S/RightBtn	=	ok
get CarSelectionScript.VehiclePriceText	text	"1000"
get CarSelectionScript.Locked	activeInHierarchy	true
press $S/BuyBtn	=	ok
get CarSelectionScript.BuyDialog	activeInHierarchy	true
press $S/BuyDialog/NoBtn	=	ok
pref Cash	.	1500
setpref Cash int 1000	=	ok
press $S/SelectBtn	=	ok
pref Cash	.	0
pref Bus2Status	.	1
pref SelectedBus	.	2
get /Canvas/HUD/CoinBox/CashText	text	"0"
get MainMenuScript.HorseSelecion	activeInHierarchy	true
press $S/SelectBtn	=	ok
get MainMenuScript.HorseSelecion	activeInHierarchy	false
get /StableStage	activeInHierarchy	false
get /StableCustomization	activeInHierarchy	true
get $C	activeInHierarchy	true
get TextureChangeScript.material	.	"CoatPalomino"
press $C/Blanket3	=	ok
get HorseCustomizationScript.VehiclePriceText	text	"500"
get /StableCustomization/Horse/Items/Blanket3	activeInHierarchy	true
press $C/BuyBtn	=	ok
get /Canvas/NotEnoughCoins	activeInHierarchy	true
press /Canvas/NotEnoughCoins/CloseBtn	=	ok
setpref Cash int 500	=	ok
press $C/BuyBtn	=	ok
pref Cash	.	0
pref Blanket3Status	.	1
pref SelectedBlanket	.	3
press $C/DoneBtn	=	ok
get /StableCustomization	activeInHierarchy	false
get MainMenuScript.HorseSelecion	activeInHierarchy	true
get CarSelectionScript.horseSelections	activeInHierarchy	true
get /StableStage/Horses/Horse1/Items/Blanket3	activeInHierarchy	true
press /Canvas/HorseSelecion/BackBtn	=	ok
get /Canvas/MainMenu	activeInHierarchy	true
get /StableStage	activeInHierarchy	false
press /Canvas/MainMenu/PlayBtn	=	ok
press /Canvas/LevelSelection/Level1	=	ok
wait 5.1	=	ok
scene	index	1
get GameplayHandlerScript.curentLevel	.	1
get /Player	activeInHierarchy	true
get TextureChangeScript.material	.	"CoatPalomino"
get HorseHairScript.material	.	"HairFlaxen"
get /Player/Foal/Items/Blanket3	activeInHierarchy	true
get /Player/Foal/Items/Blanket1	activeInHierarchy	false
EOF
play buy

# A restart: the care scene's foal and the campaign's horse come from the profile.
cat >"$work/restart.rows" <<EOF
scene	index	0
get /Yard/Foal/Items/Blanket3	activeInHierarchy	true
get TextureChangeScript.material	.	"CoatPalomino"
load 1	=	ok
frames 2	=	ok
get TextureChangeScript.material	.	"CoatPalomino"
get /Player/Foal/Items/Blanket3	activeInHierarchy	true
EOF
play restart
exit $failed
