#!/usr/bin/env bash
# mission_freerun.sh <yearling> <content dir>: the free run entered from the care panel: the horse at its
# start, a 2 s countdown, then the hurdles armed and the horse running for its target. A run that reaches
# the finish after one knock is paid 100 and shows the complete dialog 2 s later; a run with four knocks
# hides the horse, shows the fail dialog a second later and is not paid at the finish. Home brings back a
# fresh care scene.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

run=/FreeRun
enter="setpref ABtn int 1	=	ok
load 0	=	ok
frames 1	=	ok
press /Canvas/MainMenu/CareBtn	=	ok
frames 1	=	ok
press /Canvas/HorseCare/Missions/FreeRunBtn	=	ok
get $run	activeInHierarchy	true
get $run/Hud/CountDown	activeInHierarchy	true
get $run/Hud/JumpBtn	active	false
get $run/Runner	position	[30.0, 0.0, -28.0]
wait 2.1	=	ok
get $run/Hud/CountDown	active	false
get $run/Hud/JumpBtn	activeInHierarchy	true
get $run/Hud/Healthbar	activeInHierarchy	true
get FreeModePlayerScript.currentHealth	.	4
find Hurdle	.	[\"$run/Hurdle1\", \"$run/Hurdle2\", \"$run/Hurdle3\", \"$run/Hurdle4\", \"$run/Hurdle5\", \"$run/Hurdle6\", \"$run/Hurdle7\", \"$run/Hurdle8\"]
find CheckPoint	.	[\"$run/CheckPoint1\", \"$run/CheckPoint2\", \"$run/CheckPoint3\"]"

cat >"$work/finish.rows" <<EOF
$enter
touch $run/Runner $run/Hurdle1	=	ok
get FreeModePlayerScript.Hvalue	.	1
get $run/Hud/Healthbar/Fill	fill	0.75
get $run/Hud/DamageFlash	activeInHierarchy	true
wait 0.4	=	ok
get $run/Hud/DamageFlash	active	false
touch $run/Runner $run/CheckPoint1	=	ok
get $run/CheckPoint1	active	false
get FreeModePlayerScript.Hvalue	.	1
touch $run/Runner $run/Finish	=	ok
pref Cash	.	100
get CompleteScript.CashText	text	"100"
get MainMenuScript.CashText	text	"100"
get $run/Runner	active	false
wait 2.1	=	ok
get $run/Hud/CompleteDialog	activeInHierarchy	true
get $run/Hud/FailDialog	active	false
press $run/Hud/CompleteDialog/HomeBtn	=	ok
frames 2	=	ok
scene	.	{"index": 0, "name": "MainMenu"}
get $run	active	false
get /Cam	active	true
EOF
play finish

cat >"$work/knocked.rows" <<EOF
$enter
touch $run/Runner $run/Hurdle1	=	ok
get $run/Hurdle1	colliderEnabled	false
touch $run/Runner $run/Hurdle2	=	ok
touch $run/Runner $run/Hurdle3	=	ok
get FreeModePlayerScript.Hvalue	.	3
touch $run/Runner $run/Hurdle4	=	ok
get $run/Hud/Healthbar/Fill	fill	0.0
get $run/Runner	active	false
get $run/Hud/FailDialog	active	false
wait 1.1	=	ok
get $run/Hud/FailDialog	activeInHierarchy	true
get $run/Finish	colliderEnabled	false
pref Cash	.	100
press $run/Hud/FailDialog/HomeBtn	=	ok
frames 2	=	ok
scene	.	{"index": 0, "name": "MainMenu"}
get $run	active	false
get $run/Runner	active	true
EOF
play knocked
exit $failed
