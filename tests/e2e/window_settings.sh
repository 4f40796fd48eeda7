#!/usr/bin/env bash
# window_settings.sh <yearling> <content dir>: the settings panel and the level cards in the real window
# under Xvfb, with real clicks and keys. A click on the music slider and a drag along the effects slider
# set the volumes, which the settings file keeps; a key button of the keys panel takes the next key
# pressed (Escape keeps the old one) into the file; the text size is kept too. The level selection then
# shows a locked card dimmed under a padlock beside open ones.
set -uo pipefail
yearling=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/in_xvfb.sh" "$@"
source "$here/lib/window_driver.sh"
# The game's settings file lives in this test's own folder, never the user's.
export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/yearling/settings.json"
mkdir -p "$XDG_CONFIG_HOME/yearling"
# An older file with a key of its own: the game adds its keys and leaves this one be.
echo '{"ads_enabled": true}' >"$settings"

# window_xy <canvas x> <canvas y>: the window point where the game draws that canvas point.
window_xy() {
    python3 -c '
import sys
x, y, w, h = map(float, sys.argv[1:5])
s = min(w / 1280, h / 720)
print(round((w - 1280 * s) / 2 + x * s), round((h - 720 * s) / 2 + y * s))' "$1" "$2" \
        "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')" \
        "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')"
}
# centre_of <ref>: its centre on the canvas in $cx and $cy (not in a subshell: ask counts the answers).
centre_of() {
    ask "screenpos $1"
    read -r cx cy < <(python3 -c 'import json, sys; x, y = json.loads(sys.argv[1]); print(x, y)' "$reply")
}
# setting <python expression over the file's object j>: prints its value.
setting() {
    python3 -c 'import json, sys; j = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$settings" "$1" 2>&1
}
# until_setting <expression> <seconds>: the expression turns true in the file.
until_setting() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -le $deadline ]; do
        [ "$(setting "$1")" = "True" ] && return 0
        sleep 0.2
    done
    return 1
}

start_game "$work/profile"
ask "frames 5"
extras=/Canvas/Settings/SettingsExtras

click_node /Canvas/MainMenu/SettingsBtn
poll "get /Canvas/Settings" activeInHierarchy true 10 || fail "the settings button did not open the settings"

# A click a quarter of the way along the music slider (340 wide on the canvas).
centre_of "$extras/MusicSlider"
mx=$cx my=$cy
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $(window_xy "$(python3 -c "print($mx - 85)")" "$my")
sleep 0.3
xdotool click 1
until_setting 'abs(j["music_volume"] - 0.25) <= 0.02' 20 || fail "a click on the music slider did not keep about 0.25: $(cat "$settings")"
ask "get $extras/MusicValue"
python3 -c 'import json, sys; t = json.loads(sys.argv[1])["text"]; sys.exit(0 if t in ("23%","24%","25%","26%","27%") else 1)' "$reply" ||
    fail "the music label does not say about 25%: $reply"
[ "$(setting 'j["ads_enabled"]')" = "True" ] || fail "the file's own key was lost: $(cat "$settings")"
[ "$(setting 'j["effects_volume"]')" = "1.0" ] || fail "the effects volume moved with the music: $(cat "$settings")"

# A drag along the effects slider from its right end to its middle.
centre_of "$extras/EffectsSlider"
ex=$cx ey=$cy
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $(window_xy "$(python3 -c "print($ex + 165)")" "$ey")
sleep 0.3
xdotool mousedown 1
for step in 120 80 40 0; do
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(window_xy "$(python3 -c "print($ex + $step)")" "$ey")
    sleep 0.15
done
xdotool mouseup 1
until_setting 'abs(j["effects_volume"] - 0.5) <= 0.02' 20 || fail "a drag on the effects slider did not keep about 0.5: $(cat "$settings")"

# The large text, marked with its frame and tick.
click_node "$extras/LargeBtn"
until_setting 'j["text_size"] == "large"' 20 || fail "the text size was not kept: $(cat "$settings")"
ask "get $extras/LargeBtn/Mark"
expect_field activeInHierarchy true
ask "get $extras/NormalBtn/Mark"
expect_field activeInHierarchy false

# Jump onto J through the keys panel, with a real key press; then Escape keeps it there.
click_node "$extras/KeysBtn"
poll "get $extras/KeysDialog" activeInHierarchy true 10 || fail "the keys panel did not open"
click_node "$extras/KeysDialog/Key4"
poll "get $extras/KeysDialog/Key4/Label" text '"Press a key\u2026"' 10 || fail "the jump key did not wait for a key: $reply"
xdotool key --window "$wid" j
until_setting 'j["key_bindings"]["jump"] == "J" and j["key_bindings"]["forward"] == "W"' 20 ||
    fail "the new jump key was not kept: $(cat "$settings")"
click_node "$extras/KeysDialog/Key4"
xdotool key --window "$wid" Escape
poll "get $extras/KeysDialog/Key4/Label" text '"J"' 10 || fail "Escape did not keep the jump key: $reply"
ask "get $extras/KeysDialog"
expect_field activeInHierarchy true
click_node "$extras/KeysDialog/CloseBtn"
poll "get $extras/KeysDialog" activeInHierarchy false 10 || fail "Done did not close the keys panel"
click_node /Canvas/Settings/CloseBtn
poll "get /Canvas/Settings" activeInHierarchy false 10 || fail "Close did not close the settings"

# The level selection with four levels open: level 3 open (a meadow), level 10 locked (a meadow too).
ask "setpref totalLevels int 4"
click_node /Canvas/MainMenu/PlayBtn
poll "get MainMenuScript.LevelSelection" activeInHierarchy true 10 || fail "Play did not open the level selection"
ask "frames 3"
ask "screenshot $work/levels.png"
ask "frames 3"
centre_of /Canvas/LevelSelection/Level3
ox=$cx oy=$cy
centre_of /Canvas/LevelSelection/Level10
lx=$cx ly=$cy
python3 - "$here/lib" "$work/levels.png" "$ox" "$oy" "$lx" "$ly" <<'PY' || fail "the locked card is not a dimmed card under a padlock"
import sys
sys.path.insert(0, sys.argv[1])
from pictures import read_png
w, h, rows = read_png(sys.argv[2])
s = min(w / 1280, h / 720)
ox0, oy0 = (w - 1280 * s) / 2, (h - 720 * s) / 2
def px(cx, cy):
    return int(ox0 + cx * s), int(oy0 + cy * s)
def stats(cx, cy, dx0, dy0, dx1, dy1):
    x0, y0 = px(cx + dx0, cy + dy0)
    x1, y1 = px(cx + dx1, cy + dy1)
    total, white, n = 0.0, 0, 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = rows[y][x * 3:x * 3 + 3]
            total += (r + g + b) / 3
            white += r > 235 and g > 235 and b > 235
            n += 1
    return total / n, white / n
o = [float(v) for v in sys.argv[3:7]]
# The picture band (upper part of a 200x150 card): the padlock sits there on a locked card.
_, open_white = stats(o[0], o[1], -60, -60, 60, -5)
_, lock_white = stats(o[2], o[3], -60, -60, 60, -5)
# The lower part, with the level's number and environment: dimmed on a locked card.
open_light, _ = stats(o[0], o[1], -90, 10, 90, 70)
lock_light, _ = stats(o[2], o[3], -90, 10, 90, 70)
print(f"padlock white share open {open_white:.3f} locked {lock_white:.3f}; brightness open {open_light:.0f} locked {lock_light:.0f}")
ok = lock_white > 0.05 and open_white < 0.02 and lock_light < open_light * 0.75 and lock_light > 15
sys.exit(0 if ok else 1)
PY
cp "$work/levels.png" "${YEARLING_SCREENSHOT_DIR:-$work}/level_selection.png" 2>/dev/null

stop_game 0
exit $failed
