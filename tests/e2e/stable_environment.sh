#!/usr/bin/env bash
# stable_environment.sh <yearling> <content dir>: environment 2 is bought with exactly its diamonds through its
# lock overlay, environment 4 is not for sale before 3, and choosing environment 2 loads the meadow, where the
# selected horse stands dressed, rides on the joystick, collects a coin into "Cash" and goes home.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

S=/Canvas/HorseSelecion/Shop
cat >"$work/ride.rows" <<EOF
setpref Diamond int 80	=	ok
setpref Bus4Status int 1	=	ok
setpref SelectedBus int 4	=	ok
setpref Leg3Status int 1	=	ok
setpref SelectedLeg int 3	=	ok
press /Canvas/MainMenu/StableBtn	=	ok
get $S/Env2Btn/Lock	activeInHierarchy	true
press $S/Env4Btn/Lock	=	ok
pref Diamond	.	80
pref TotalEnv	.	null
setpref Diamond int 20	=	ok
press $S/Env2Btn/Lock	=	ok
pref Diamond	.	0
pref TotalEnv	.	2
get $S/Env2Btn/Lock	activeInHierarchy	false
get /Canvas/HUD/DiamondBox/Diamondtext	text	"0"
press $S/Env3Btn/Lock	=	ok
pref TotalEnv	.	2
press $S/Env2Btn	=	ok
pref SelectedMode	.	2
get MainMenuScript.Loading	activeInHierarchy	true
frames 1	=	ok
scene	.	{"index":2,"name":"Meadow"}
get TextureChangeScript.material	.	"CoatGrey"
get /Horse/Items/LegFL3	activeInHierarchy	true
get /Horse/Items/LegBR1	activeInHierarchy	false
get /Canvas/CoinBox/CashText	text	"0"
get /Horse	position	[0.0,0.0,0.0]
drag /Canvas/Joystick 0 -70 1.5	=	ok
touch /Horse /Coins/Coin1	=	ok
frames 1	=	ok
pref Cash	.	10
get /Canvas/CoinBox/CashText	text	"10"
get /Coins/Coin1	activeInHierarchy	false
get /Horse	name	"Horse"
press /Canvas/HomeBtn	=	ok
frames 1	=	ok
scene	index	0
get /Canvas/HUD/CoinBox/CashText	text	"10"
EOF
play ride
# The ride itself: after the drag the horse stands well away from where it started.
python3 - "$work/ride.out" <<'PY' || fail "the joystick did not move the horse in the meadow"
import json, sys
horses = [json.loads(a) for a in open(sys.argv[1]).read().splitlines() if a.startswith('{"name":"Horse"')]
p = horses[-1]["position"]
sys.exit(0 if len(horses) == 2 and (p[0] ** 2 + p[2] ** 2) ** 0.5 > 1.0 else 1)
PY
exit $failed
