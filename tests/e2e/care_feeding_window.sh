#!/usr/bin/env bash
# care_feeding_window.sh <yearling> <content dir>: the real window under Xvfb. Real mouse clicks open horse
# care, which glides to the feed view, and the food shop, and buy an apple; a real mouse drag takes the apple from its button
# to the foal's mouth, where the foal eats it: the care bar rises, one apple is used and the foal lowers its
# head. A screenshot shows the feed view.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"

# window_xy <canvas json [x, y]>: where that canvas point is in the window, as the game letterboxes it.
window_xy() {
    python3 -c '
import json, sys
x, y = json.loads(sys.argv[1]); w, h = float(sys.argv[2]), float(sys.argv[3])
s = min(w / 1280, h / 720)
print(round((w - 1280 * s) / 2 + x * s), round((h - 720 * s) / 2 + y * s))' "$1" \
        "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')" \
        "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')"
}

start_game "$work/profile"
ask "setpref Cash int 300"
ask "setpref HealthAmount float 0.5"
ask "load 0"
poll "get MainMenuScript.HealthCareImage" fill 0.5 20 || fail "the care scene did not start again"

click_node /Canvas/MainMenu/CareBtn
poll "get MainMenuScript.HorseCare" activeInHierarchy true 10 || fail "the care click did not open horse care"
ask "get MainMenuScript.CamCount"
expect_json 1
poll "get MainMenuScript.ismove" . false 30 || fail "the camera did not reach the feed view"

click_node /Canvas/HorseCare/ShopBtn
click_node /Canvas/Shop/AppleCard/BuyBtn
poll "get /Canvas/BuyDialogue" active true 10 || fail "the apple's Buy click did not open the buy dialog"
click_node /Canvas/BuyDialogue/BuyBtn
poll "pref Cash" . 200 10 || fail "the dialog's Buy click did not take 100 coins"
ask "pref Apple"
expect_json 2
ask "get MainMenuScript.CashText"
expect_field text '"200"'
click_node /Canvas/Shop/CloseBtn

# The drag, as a hand makes it: press on the apple's button, move over to the mouth, hold, let go.
ask "screenpos /Canvas/HorseCare/FoodBar/AppleSlot"
read -r from_x from_y < <(window_xy "$reply")
ask "screenpos /Yard/Foal/Mouth"
read -r to_x to_y < <(window_xy "$reply")
xdotool mousemove --window "$wid" "$from_x" "$from_y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
for i in $(seq 1 20); do
    xdotool mousemove --window "$wid" $((from_x + (to_x - from_x) * i / 20)) $((from_y + (to_y - from_y) * i / 20))
    sleep 0.05
done
# The foal eats for a second from the moment the apple reaches its mouth: catch it at it.
eating=0
deadline=$((SECONDS + 10))
while [ $SECONDS -le $deadline ]; do
    ask "get /Yard/Foal"
    if python3 -c 'import json, sys; sys.exit(0 if json.loads(sys.argv[1])["animator"]["Food"] else 1)' "$reply"; then
        eating=1
        break
    fi
    sleep 0.05
done
[ $eating -eq 1 ] || fail "the foal never ate the apple held at its mouth: $reply"
ask "pref Apple"
expect_json 1
ask "screenshot $work/feeding.png"
expect_raw ok
check_picture "$work/feeding.png" hud || fail "the feeding screenshot does not show the view and the HUD"
xdotool mouseup 1
sleep 0.3

ask "get MainMenuScript.HealthCareImage"
expect_field fill 0.75
ask "get MainMenuScript.AppleCountText"
expect_field text '"1"'
ask "get MainMenuScript.TempItem"
expect_json null
stop_game 0
exit $failed
