#!/usr/bin/env bash
# mission_angry.sh <yearling> <content dir>: the angry horse episode entered from the care panel's mission
# control, played to both outcomes. Calmed: paid 100 at once, the countdown gone, the success dialog 2 s
# later and no failure after it. Not calmed: the failure dialog 5 s into the countdown and no pay. Each
# dialog's button brings back a fresh care scene.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

# Until the care panel has entries of its own, the emptied bar is what shows the mission controls.
enter='setpref ABtn int 1	=	ok
load 0	=	ok
frames 1	=	ok
press /Canvas/MainMenu/CareBtn	=	ok
frames 1	=	ok
press /Canvas/HorseCare/Missions/CalmBtn	=	ok'

cat >"$work/calm.rows" <<EOF
$enter
get /Canvas/AngryMission	active	false
wait 1.1	=	ok
get /Canvas/AngryMission	activeInHierarchy	true
get /Canvas/AngryMission/CalmBtn	interactable	true
wait 2	=	ok
press /Canvas/AngryMission/CalmBtn	=	ok
pref Cash	.	100
get MainMenuScript.CashText	text	"100"
get /Canvas/AngryMission	active	false
get /Canvas/CalmDialog	active	false
wait 2.1	=	ok
get /Canvas/CalmDialog	activeInHierarchy	true
wait 4	=	ok
get /Canvas/TaskFailed	active	false
pref Cash	.	100
press /Canvas/CalmDialog/CloseBtn	=	ok
frames 2	=	ok
scene	.	{"index": 0, "name": "MainMenu"}
get /Canvas/CalmDialog	active	false
get /Canvas/AngryMission	active	false
get /Canvas/MainMenu	active	true
get MainMenuScript.CashText	text	"100"
EOF
play calm

cat >"$work/fail.rows" <<EOF
$enter
wait 5.9	=	ok
get /Canvas/TaskFailed	active	false
wait 0.3	=	ok
get /Canvas/TaskFailed	activeInHierarchy	true
get /Canvas/AngryMission	active	false
pref Cash	.	100
press /Canvas/TaskFailed/CloseBtn	=	ok
frames 2	=	ok
timescale	.	1
scene	.	{"index": 0, "name": "MainMenu"}
get /Canvas/TaskFailed	active	false
get /Canvas/CalmDialog	active	false
EOF
play fail
exit $failed
