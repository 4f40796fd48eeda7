#!/usr/bin/env bash
# mission_freerun.sh <yearling> <content dir>: the free run entered from the care panel: the horse at its
# start, a 2 s countdown, then the hurdles armed and the horse running for its target. A run that reaches
# the finish after one knock is paid 100 and shows the complete dialog 2 s later; a run with four knocks
# hides the horse, shows the fail dialog a second later and is not paid at the finish. Home brings back a
# fresh care scene. With the real physics, a jump timed by the player clears a hurdle and a run that jumps
# every hurdle on time ends at the solid finish.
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
# Real physics: a jump 1.45 s into the run clears the first hurdle; the second, not jumped, is knocked.
cat >"$work/jump.rows" <<EOF
$enter
wait 1.45	=	ok
press $run/Hud/JumpBtn	=	ok
wait 1	=	ok
get FreeModePlayerScript.Hvalue	.	0
get $run/Hurdle1	colliderEnabled	true
wait 1.2	=	ok
get FreeModePlayerScript.Hvalue	.	1
get $run/Hurdle2	colliderEnabled	false
get $run/Hud/Healthbar/Fill	fill	0.75
EOF
play jump

# Real physics: jumping every hurdle on time, the horse runs into the solid finish and is paid there.
{
    echo "$enter"
    printf 'wait 1.45\t=\tok\npress %s/Hud/JumpBtn\t=\tok\n' "$run"
    for hurdle in 2 3 4 5 6 7 8; do
        printf 'wait 1.5\t=\tok\npress %s/Hud/JumpBtn\t=\tok\n' "$run"
    done
    printf 'wait 4\t=\tok\npref Cash\t.\t200\nget %s/Runner\tactive\tfalse\n' "$run"
    printf 'wait 2.1\t=\tok\nget %s/Hud/CompleteDialog\tactiveInHierarchy\ttrue\n' "$run"
    printf 'get %s/Hud/FailDialog\tactive\tfalse\n' "$run"
} >"$work/clean.rows"
play clean
exit $failed
