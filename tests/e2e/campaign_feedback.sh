#!/usr/bin/env bash
# campaign_feedback.sh <yearling> <content dir>: what a pick-up and a kill show, headless. On level 2 a coin
# taken leaves a pop where it stood and a "+1" over it, both gone within a second, and counts as before; on
# level 6 two hits kill a fox, and each reward that grew flies to the HUD as its own number.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

P=/PickupFeedback/Pops
N=/Canvas/FlyingNumbers
cat >"$work/coin.rows" <<EOF
setpref CurrentLevel int 2	=	ok
load 1	=	ok
frames 2	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
get $P/6	.	null
touch /Player /Levels/Level2/Targets/Coins/Coin0	=	ok
get /Levels/Level2/Targets/Coins/Coin0	active	false
get PlayerHandlerScript.coincount	.	1
get $P/6	name	"CoinPop"
get $P/6	activeInHierarchy	true
get $P/6	position	[-10.0,1.0,-24.0]
get $N/6	text	"+1"
get $N/6	activeInHierarchy	true
get $P/CoinPop	active	false
wait 1	=	ok
get $P/6	.	null
get $N/6	.	null
get $P/CoinPop	active	false
get $N/GoalNumber	active	false
EOF
play coin

F=/Levels/Level6/Targets/FoxPack/Fox
cat >"$work/kill.rows" <<EOF
setpref CurrentLevel int 6	=	ok
load 1	=	ok
frames 2	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
touch /Player/Reach $F	=	ok
get $N/6	.	null
untouch /Player/Reach $F	=	ok
touch /Player/Reach $F	=	ok
get $F	colliderEnabled	false
get $N/6	text	"+5"
get $N/7	text	"+50 XP"
get $N/8	text	"+50"
get $N/9	text	"+2"
get $N/10	.	null
pref Cash	.	50
wait 1.2	=	ok
get $N/6	.	null
EOF
play kill

[ $failed -eq 0 ] && echo "campaign feedback: passed"
exit $failed
