#!/usr/bin/env bash
# care_gift_chest.sh <yearling> <content dir>: the gift chest on a fixed clock: ready on a fresh profile,
# opened through its button and dialog for 80 to 99 coins, closed with a countdown that keeps its stamp
# across a restart, ready again a millisecond after its day, and at once when the clock is set back before
# the last opening; the video button pays 100 coins for a video watched to its end and nothing otherwise.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

stamp=638000000000000000
tick_s=10000000
day_end=$((stamp + 86400 * tick_s))
next=$((day_end + 10000)) # a millisecond after the day
chest=/Canvas/HUD/GifBtn
dialog=/Canvas/GiftDialog

# The amount is random: its range and the texts that show it are checked here, on a fresh profile.
printf '%s\n' "clock $stamp" "load 0" "frames 1" "press $chest" "press $dialog/Closed/OpenBtn" "pref Cash" \
    "get $dialog/Opened/Amount" "get MainMenuScript.CashText" "get MainMenuScript.CashTextShop" |
    "$yearling" --headless --content "$content" --profile "$work/amount" >"$work/amount.out" 2>"$work/amount.err" ||
    fail "amount: the game exited $?: $(cat "$work/amount.err")"
python3 - "$work/amount.out" <<'PY' || failed=1
import json, sys
answers = [json.loads(line) if line[0] in '{["0123456789' else line for line in open(sys.argv[1]).read().splitlines()]
cash, amount, hud, shop = answers[5], answers[6]["text"], answers[7]["text"], answers[8]["text"]
if not (isinstance(cash, int) and 80 <= cash <= 99):
    sys.exit(f"FAIL: amount: a fresh profile's chest paid {cash!r}, not 80 to 99")
for name, shown in (("amount", amount), ("CashText", hud), ("CashTextShop", shop)):
    want = f"+{cash}" if name == "amount" else str(cash)
    if shown != want:
        sys.exit(f"FAIL: amount: {name} shows {shown!r}, expected {want!r}")
PY

cat >"$work/chest.rows" <<EOF
clock $stamp	=	ok
load 0	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"Ready"
get MainMenuScript.GifBtn	interactable	true
get $chest/Ready	active	true
get $chest/Claim	interactable	true
press $chest	=	ok
get $dialog	activeInHierarchy	true
get $dialog/Closed	active	true
get $dialog/Opened	active	false
press $dialog/Closed/OpenBtn	=	ok
get $dialog/Closed	active	false
get $dialog/Opened	active	true
pref LastChestOpen1	.	"$stamp"
get MainMenuScript.lastChestOpen	.	"$stamp"
get MainMenuScript.GifBtn	interactable	false
get $chest/Ready	active	false
get $chest/Claim	interactable	false
log	.	["fillbar1","fillbar1"]
call MainMenuScript.GiftBtnClicked	=	ok
log	.	["GiftBtnClicked: the gift chest is not ready"]
press $dialog/CloseBtn	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"00:00"
clock +0.016	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"59:60"
clock +1	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"59:59"
clock $((stamp + 3600 * tick_s))	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"00:00"
clock $((day_end - tick_s))	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"00:01"
clock $day_end	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"00:00"
get MainMenuScript.GifBtn	interactable	false
clock $next	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"Ready"
get MainMenuScript.GifBtn	interactable	true
get $chest/Ready	active	true
press $chest/Claim	=	ok
get $dialog/Closed	active	true
get $dialog/Opened	active	false
press $dialog/Closed/OpenBtn	=	ok
pref LastChestOpen1	.	"$next"
get MainMenuScript.GifBtn	interactable	false
clock $((next + 10 * tick_s))	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"59:50"
EOF
play chest

# A restart keeps the stamp; then the clock is set back before the last opening: ready at once.
cat >"$work/restart.rows" <<EOF
clock $((next + 70 * tick_s))	=	ok
load 0	=	ok
frames 1	=	ok
get MainMenuScript.lastChestOpen	.	"$next"
get MainMenuScript.chestTimer	text	"58:50"
get MainMenuScript.GifBtn	interactable	false
clock $stamp	=	ok
frames 1	=	ok
get MainMenuScript.chestTimer	text	"Ready"
get MainMenuScript.GifBtn	interactable	true
press $chest	=	ok
press $dialog/Closed/OpenBtn	=	ok
pref LastChestOpen1	.	"$stamp"
get MainMenuScript.GifBtn	interactable	false
EOF
play restart

cat >"$work/video.rows" <<EOF
setpref Cash int 5	=	ok
load 0	=	ok
frames 1	=	ok
log	count	["fillbar1", 2]
press /Canvas/HUD/VideoBtn	=	ok
ads shown	count	["rewarded", 1]
log	.	["Video first"]
ads finish true	=	ok
pref Cash	.	105
get MainMenuScript.CashText	text	"105"
get MainMenuScript.CashTextShop	text	"105"
log	.	["Video"]
press /Canvas/HUD/VideoBtn	=	ok
ads finish false	=	ok
pref Cash	.	105
get MainMenuScript.CashText	text	"105"
ads rewarded off	=	ok
press /Canvas/HUD/VideoBtn	=	ok
ads shown	count	["rewarded", 2]
log	.	["Video first"]
ads rewarded on	=	ok
press /Canvas/HUD/VideoBtn	=	ok
load 1	=	ok
frames 1	=	ok
scene	index	1
log	count	["ads: the scene is unloading; the rewarded video ends unwatched", 1]
pref Cash	.	105
get GameplayHandlerScript.CashText	text	"105"
EOF
play video

[ $failed -eq 0 ] && echo "care gift chest: passed"
exit $failed
