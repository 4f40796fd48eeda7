#!/usr/bin/env bash
# mission_family.sh <yearling> <content dir>: the family mission entered from the care panel: its course
# and camera shown, the horse at its start, the countdown running. Arriving pays 100 and shows the complete
# dialog 2 s later, and the countdown stops there; running out of time shows the fail dialog and the finish
# no longer counts an arrival. Each dialog's home button brings back a fresh care scene.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

course=/FamilyMission
enter="setpref ABtn int 1	=	ok
load 0	=	ok
frames 1	=	ok
get $course	active	false
press /Canvas/MainMenu/CareBtn	=	ok
frames 1	=	ok
press /Canvas/HorseCare/Missions/FamilyBtn	=	ok
frames 2	=	ok
get $course	activeInHierarchy	true
get /Cam	active	false
get $course/FamilyCam	activeInHierarchy	true
get /Canvas/HorseCare	active	false
get $course/FamilyHorse	position	[9.0, 0.0, -16.0]
get familyCompleteScript.timerIsRunning	.	true
get $course/FinishPoint	colliderEnabled	true
get familyCompleteScript.timeText	text	\"00:30\""

cat >"$work/arrive.rows" <<EOF
$enter
wait 5	=	ok
touch $course/FamilyHorse $course/FinishPoint	=	ok
pref Cash	.	100
get familyCompleteScript.CashText	text	"100"
get MainMenuScript.CashText	text	"100"
get familyCompleteScript.timerIsRunning	.	false
get $course/FinishPoint	colliderEnabled	false
get $course/Hud/CompleteDialog	active	false
wait 2.1	=	ok
get $course/Hud/CompleteDialog	activeInHierarchy	true
wait 30	=	ok
get $course/Hud/FailedDialog	active	false
pref Cash	.	100
press $course/Hud/CompleteDialog/HomeBtn	=	ok
frames 2	=	ok
scene	.	{"index": 0, "name": "MainMenu"}
get $course	active	false
get /Cam	active	true
get /Canvas/MainMenu	active	true
EOF
play arrive

cat >"$work/late.rows" <<EOF
$enter
wait 29	=	ok
get $course/Hud/FailedDialog	active	false
wait 1.2	=	ok
get $course/Hud/FailedDialog	activeInHierarchy	true
get familyCompleteScript.timeText	text	"00:00"
get familyCompleteScript.timerIsRunning	.	false
get $course/FinishPoint	colliderEnabled	false
wait 3	=	ok
get $course/Hud/CompleteDialog	active	false
pref Cash	.	100
press $course/Hud/FailedDialog/HomeBtn	=	ok
frames 2	=	ok
scene	.	{"index": 0, "name": "MainMenu"}
get $course	active	false
EOF
play late
exit $failed
