#!/usr/bin/env bash
# campaign_hud.sh <yearling> <content dir>: the shipped gameplay scene's HUD tells the truth. On level 1 a
# click on the pace button walks the horse and greys the button, the power button waits for the step that
# asks for it, and the markers are counted; level 4 counts its spirits, not kills; a race counts down before
# either horse moves and shows the rival's way to go, and the fail dialog says the rival won; a replayed
# level's complete dialog offers "Replay" and its button starts that level again.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

run=/Canvas/GameplayButtons/RunBtn
line=/Canvas/HUD/GoalLines/Line0
cat >"$work/hud.rows" <<EOF2
setpref totalLevels int 10	=	ok
setpref CurrentLevel int 1	=	ok
load 1	=	ok
frames 1	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
wait 2.2	=	ok
get /Canvas/HUD/Kills	active	false
get $line/Caption	text	"Markers"
get $line/Value	text	"0 / 4"
get $run/Label	text	"Walk"
get $run/Gait	text	"now trotting"
get /Canvas/Tutorial/PowerBtn	active	false
pointer down 1165 605	=	ok
pointer up 1165 605	=	ok
frames 1	=	ok
get AnimalLocomotion.speedIndex	.	1
get $run/Label	text	"Walking"
get $run	interactable	false
get /Canvas/Tutorial/Hint2	active	false
touch /Player /Levels/Level1/Targets/Step1/1	=	ok
get /Canvas/Tutorial/Hint1	active	false
get /Canvas/Tutorial/Hint3	active	true
touch /Player /Levels/Level1/Targets/Step2/2	=	ok
get /Canvas/Tutorial/Hint3	active	false
get /Canvas/Tutorial/PowerBtn	active	false
touch /Player /Levels/Level1/Targets/Step3/3	=	ok
frames 1	=	ok
get $line/Value	text	"3 / 4"
get /Canvas/Tutorial/PowerBtn	active	true
setpref CurrentLevel int 4	=	ok
load 1	=	ok
frames 1	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
frames 1	=	ok
get /Canvas/HUD/Kills	active	false
get $line/Caption	text	"Spirits"
get $line/Value	text	"0 / 3"
setpref CurrentLevel int 8	=	ok
load 1	=	ok
frames 1	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
wait 2.5	=	ok
get /Canvas/Countdown	text	"1"
get /Levels/Level8/Targets/AI	position	[-37.0, 0.0, -40.0]
get /Player	position	[-40.0, 0.0, -40.0]
get $line/Caption	text	"Rival"
wait 0.6	=	ok
get /Canvas/Countdown	text	"Go!"
wait 40	=	ok
get GameplayHandlerScript.FailDialog	active	true
get /Canvas/FailDialog/Panel/Reason	text	"The rival reached the finish first."
get $line/Value	text	"finished"
setpref totalLevels int 7	=	ok
setpref CurrentLevel int 2	=	ok
load 1	=	ok
frames 1	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
call GameplayHandlerScript.GameComplete	=	ok
get /Canvas/CompleteDialog/Panel/NextBtn/Label	text	"Replay"
press /Canvas/CompleteDialog/Panel/NextBtn	=	ok
frames 1	=	ok
get GameplayHandlerScript.curentLevel	.	2
EOF2
play hud

[ $failed -eq 0 ] && echo "campaign hud: passed"
exit $failed
