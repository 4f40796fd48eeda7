#!/usr/bin/env bash
# campaign_road.sh <yearling> <content dir>: the road of one level on a fresh profile: the care scene, play,
# level 1, the loading wait, the level's start (intro, age, objective, HUD), play through the tutorial's
# markers, the completion with its reward and unlock, and home again, where level 2 is now open and the
# coins are shown.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

objective="Learn the ropes: follow the glowing markers, jump through the checkpoint and finish the tutorial."
cat >"$work/road.rows" <<EOF
scene	index	0
press /Canvas/MainMenu/PlayBtn	=	ok
press /Canvas/LevelSelection/Level1	=	ok
get MainMenuScript.Loading	activeInHierarchy	true
wait 5.1	=	ok
scene	.	{"index":1,"name":"Gameplay"}
get GameplayHandlerScript.curentLevel	.	1
get GameplayHandlerScript.CL	path	"/Levels/Level1"
get /Environments/Meadow	active	true
get /Environments/Snowfield	active	false
get /Player	position	[0.0,0.0,-40.0]
get /Player	scale	[0.6,0.6,0.6]
get AnimalLocomotion.speedIndex	.	3
get GameplayHandlerScript.AgeText	text	"4 Months"
get GameplayHandlerScript.Intro	active	true
get GameplayHandlerScript.ObjectiveText	text	"$objective"
get GameplayHandlerScript.HealthText	text	"100 / 100"
get GameplayHandlerScript.TargetCount	text	"0 / 5"
get GameplayHandlerScript.CashText	text	"0"
get GameplayHandlerScript.GameplayButtons	active	false
press /Canvas/Intro/OkBtn	=	ok
get GameplayHandlerScript.Intro	active	false
get GameplayHandlerScript.ObjectiveDialog	active	true
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
get GameplayHandlerScript.isGameStart	.	true
get GameplayHandlerScript.GameplayButtons	active	true
get /Levels/Level1/Start	active	false
get /Levels/Level1/Targets	active	true
get GameplayHandlerScript.Tutorial	active	true
touch /Player /Levels/Level1/Targets/Step1/1	=	ok
get /Levels/Level1/Targets/Step2	active	true
get GameplayHandlerScript.Tutorial	active	true
touch /Player /Levels/Level1/Targets/Step2/2	=	ok
touch /Player /Levels/Level1/Targets/Step3/3	=	ok
touch /Player /Levels/Level1/Targets/Step4/4	=	ok
get /Canvas/Tutorial/TutorialText	text	"Tutorial Complete."
wait 1.9	=	ok
get GameplayHandlerScript.CompleteDialog	active	false
wait 0.2	=	ok
get GameplayHandlerScript.CompleteDialog	active	true
get GameplayHandlerScript.isGameStart	.	false
get GameplayHandlerScript.RewardText	text	"1500"
get GameplayHandlerScript.CashText	text	"1500"
pref Cash	.	1500
pref totalLevels	.	2
pref CurrentLevel	.	2
analytics	.	[{"status":"Start","text":"MainMenu Screen 1"},{"status":"Start","text":"Horse Selection Screen 2"},{"status":"Start","text":"LevelSelection Screen 3"},{"status":"Start","text":"Start Level 1"},{"status":"Complete","text":"Complete Level 1"}]
press /Canvas/CompleteDialog/Panel/HomeBtn	=	ok
frames 1	=	ok
scene	index	0
get MainMenuScript.CashText	text	"1500"
press /Canvas/MainMenu/PlayBtn	=	ok
get @LevelSelectionScript.locks[0]	activeInHierarchy	false
get @LevelSelectionScript.locks[1]	activeInHierarchy	false
get @LevelSelectionScript.locks[2]	activeInHierarchy	true
EOF
play road

[ $failed -eq 0 ] && echo "campaign road: passed"
exit $failed
