#!/usr/bin/env bash
# fresh_profile.sh <yearling> <content dir>: the game's own care scene on an empty profile shows the starting
# heads-up values and settings, reports the menu once, opens level selection from the play button, and keeps
# coins added in one run for the next; every other scene's home button leads back to it.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

cat >"$work/first.rows" <<EOF
scene	.	{"index":0,"name":"MainMenu"}
get MainMenuScript.CashText	text	"0"
get MainMenuScript.CashTextShop	text	"0"
get MainMenuScript.Diamondtext	text	"0"
get MainMenuScript.DiamondTextShop	text	"0"
get MainMenuScript.NameText	text	"abc"
get MainMenuScript.PlayerLevelText	text	"LVL 1"
get MainMenuScript.PlayerLevelTextStats	text	"1"
get MainMenuScript.CPText	text	"CP 10"
get MainMenuScript.ExperienceText	text	"0 / 1000"
get MainMenuScript.ExperienceTextStats	text	"0 / 1000"
get MainMenuScript.ExperienceBar	fill	0
get MainMenuScript.TotalExperience	.	1000
get MainMenuScript.HuntedAnimalsText	text	"0"
get MainMenuScript.AttackTextStats	text	"10"
get MainMenuScript.DefenceTextStats	text	"5"
get MainMenuScript.HealthTextStats	text	"100"
get MainMenuScript.HealthAttributeText	text	"1"
get MainMenuScript.HealthAmount	text	"100"
get MainMenuScript.DefenceAttributeText	text	"1"
get MainMenuScript.DefenceAmount	text	"100"
get MainMenuScript.AttackattributeText	text	"1"
get MainMenuScript.AttackAmount	text	"100"
get MainMenuScript.AppleCountText	text	"1"
get MainMenuScript.BananaCountText	text	"0"
get MainMenuScript.WatermelonCountText	text	"0"
get MainMenuScript.HealthCareImage	fill	1
get MainMenuScript.Flag	active	[true,false,false,false,false,false,false,false]
get MainMenuScript.LowQ	active	false
get MainMenuScript.MedQ	active	true
get MainMenuScript.HighQ	active	false
get MainMenuScript.SoundOn	active	true
get MainMenuScript.SoundOff	active	false
get @MainMenuScript.MaleBtn/1	active	true
get @MainMenuScript.FemaleBtn/1	active	false
get MainMenuScript.jumpBtn	active	false
get MainMenuScript.angryByn	active	false
get MainMenuScript.familyBtn	active	false
get MainMenuScript.MainMenu	activeInHierarchy	true
get MainMenuScript.BGImage	activeInHierarchy	true
get MainMenuScript.HorseCare	activeInHierarchy	false
get MainMenuScript.Loading	activeInHierarchy	false
analytics	count	[{"status":"Start","text":"MainMenu Screen 1"}, 1]
press /Canvas/MainMenu/PlayBtn	=	ok
get MainMenuScript.LevelSelection	activeInHierarchy	true
get MainMenuScript.MainMenu	activeInHierarchy	false
get MainMenuScript.HorseSelecion	activeInHierarchy	false
call MainMenuScript.AddCash 250	=	ok
get MainMenuScript.CashText	text	"250"
get MainMenuScript.CashTextShop	text	"250"
EOF
play first

# A restart starts the care scene afresh from the profile: the coins stay, the panels are back at launch.
cat >"$work/again.rows" <<EOF
pref Cash	.	250
get MainMenuScript.CashText	text	"250"
get MainMenuScript.CashTextShop	text	"250"
get MainMenuScript.Diamondtext	text	"0"
get MainMenuScript.MainMenu	activeInHierarchy	true
get MainMenuScript.LevelSelection	activeInHierarchy	false
EOF
# Every other scene of the build table has a home button that leads back to the care scene, and the coins
# written in one scene are there in the next without any save. The gameplay scene's home button is on its
# pause dialog, reached once play has begun.
home_rows() {
    if [ "$1" -eq 1 ]; then
        printf 'press /Canvas/ObjectiveDialog/Panel/OkBtn\t=\tok\n'
        printf 'press /Canvas/GameplayButtons/PauseBtn\t=\tok\n'
        printf 'press /Canvas/PauseDialog/Panel/HomeBtn\t=\tok\n'
    else
        printf 'press /Canvas/HomeBtn\t=\tok\n'
    fi
}
for index in 1 2 3 4; do
    cat >>"$work/again.rows" <<EOF
load $index	=	ok
frames 1	=	ok
scene	index	$index
pref Cash	.	250
$(home_rows $index)
frames 1	=	ok
scene	.	{"index":0,"name":"MainMenu"}
get MainMenuScript.CashText	text	"250"
EOF
done
play again

[ $failed -eq 0 ] && echo "fresh profile: passed"
exit $failed
