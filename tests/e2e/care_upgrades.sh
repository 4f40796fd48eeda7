#!/usr/bin/env bash
# care_upgrades.sh <yearling> <content dir>: the attribute panel's upgrades bought through its buttons, with
# their prices, levels and values, both coin texts at once and a refusal when the coins run short; the
# combat label catching up at the next start; and the health bought found as the full health of the next
# level, where a kill's reward cannot lift it higher.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

rows=/Canvas/Attributes
cat >"$work/buy.rows" <<EOF
setpref Cash int 340	=	ok
load 0	=	ok
frames 1	=	ok
get MainMenuScript.CashText	text	"340"
log	count	["fillbar1", 2]
press /Canvas/MainMenu/CareBtn	=	ok
press /Canvas/HorseCare/UpgradesBtn	=	ok
get $rows	activeInHierarchy	true
press $rows/HealthRow/UpgradeBtn	=	ok
pref Cash	.	240
pref HealthAttribute	.	2
pref UpgradeHealthCash	.	120
pref HealthGameplay	.	120.0
get $rows/HealthRow/Level	text	"2"
get $rows/HealthRow/Price	text	"120"
get MainMenuScript.HealthTextStats	text	"120"
get MainMenuScript.CashText	text	"240"
get MainMenuScript.CashTextShop	text	"240"
press $rows/DefenceRow/UpgradeBtn	=	ok
press $rows/AttackRow/UpgradeBtn	=	ok
pref Cash	.	40
pref Defence	.	10
pref Attack	.	15
get $rows/DefenceRow/Level	text	"2"
get $rows/AttackRow/Price	text	"120"
get MainMenuScript.DefenceTextStats	text	"10"
get MainMenuScript.AttackTextStats	text	"15"
get MainMenuScript.CPText	text	"CP 10"
log	.	[]
press $rows/HealthRow/UpgradeBtn	=	ok
log	.	["Not Enough Cash"]
pref Cash	.	40
pref HealthAttribute	.	2
get $rows/HealthRow/Price	text	"120"
get MainMenuScript.CashText	text	"40"
setpref Cash int 120	=	ok
press $rows/HealthRow/UpgradeBtn	=	ok
pref Cash	.	0
pref HealthGameplay	.	140.0
get $rows/HealthRow/Price	text	"140"
EOF
play buy

# A new run of the game: the care scene starts from the profile, then the player goes to level 1.
cat >"$work/level.rows" <<EOF
get MainMenuScript.CPText	text	"CP 15"
get MainMenuScript.HealthTextStats	text	"140"
get MainMenuScript.HealthAttributeText	text	"3"
get MainMenuScript.HealthAmount	text	"140"
get MainMenuScript.DefenceTextStats	text	"10"
press /Canvas/MainMenu/PlayBtn	=	ok
press /Canvas/LevelSelection/Level1	=	ok
wait 5.1	=	ok
scene	index	1
get GameplayHandlerScript.HealthText	text	"140 / 140"
get GameplayHandlerScript.HealthBar	fill	1
get GameplayHandlerScript.health	.	140
call GameplayHandlerScript.DamageCall 30	=	ok
get GameplayHandlerScript.HealthText	text	"110 / 140"
call GameplayHandlerScript.AddHealth 20	=	ok
call GameplayHandlerScript.AddHealth 20	=	ok
get GameplayHandlerScript.HealthText	text	"140 / 140"
EOF
play level

[ $failed -eq 0 ] && echo "care upgrades: passed"
exit $failed
