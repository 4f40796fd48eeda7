# Sourced by the window end-to-end scripts, inside Xvfb. Needs $yearling, $content and $here set.
# Gives $work (removed at exit), $failed, fail, start_game, ask (sets $reply), poll, click_node, expect_*,
# begin_play, check_picture and stop_game. The game's console is fed through a pipe and answers one line per
# command.
work=$(mktemp -d)
failed=0
game=""
# Mesa and X11 keep some allocations until exit on purpose; only those are let through.
export LSAN_OPTIONS="suppressions=$here/../window/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    exec 3>&- 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/game.err" ] && tail -5 "$work/game.err" | sed 's/^/  game: /'
    failed=1
}

answers=0
start_game() {
    mkfifo "$work/in"
    "$yearling" --content "$content" --profile "$1" <"$work/in" >"$work/game.out" 2>"$work/game.err" &
    game=$!
    exec 3>"$work/in"
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Yearling$' | head -1)
    if [ -z "$wid" ]; then
        fail "the window did not open"
        exit 1
    fi
}

# ask <command>: sends it, waits up to 120 s for its one-line answer in $reply.
ask() {
    echo "$1" >&3
    answers=$((answers + 1))
    local deadline=$((SECONDS + 120))
    while [ "$(wc -l <"$work/game.out")" -lt $answers ]; do
        if ! kill -0 "$game" 2>/dev/null; then
            fail "the game ended before answering: $1"
            exit 1
        fi
        if [ $SECONDS -gt $deadline ]; then
            fail "no answer to: $1"
            exit 1
        fi
        sleep 0.05
    done
    reply=$(sed -n "${answers}p" "$work/game.out")
}

# type_in_console <line>: opens the console overlay with the backquote key, types the line and Enter, and
# waits for its answer on standard output (in $reply), then closes the overlay.
type_in_console() {
    xdotool key --window "$wid" grave
    # The input line takes the keyboard a frame or two after the overlay opens, however slow a frame is:
    # the game says when it has it.
    poll overlay keyboard true 60 || fail "the console overlay never took the keyboard: $reply"
    xdotool type --window "$wid" --delay 40 "$1"
    xdotool key --window "$wid" Return
    answers=$((answers + 1))
    local deadline=$((SECONDS + 30))
    while [ "$(wc -l <"$work/game.out")" -lt $answers ]; do
        if [ $SECONDS -gt $deadline ]; then
            fail "the console overlay did not answer: $1"
            answers=$((answers - 1))
            break
        fi
        sleep 0.05
    done
    reply=$(sed -n "${answers}p" "$work/game.out")
    local typed=$reply
    xdotool key --window "$wid" grave
    poll overlay open false 60 || fail "the console overlay did not close: $reply"
    reply=$typed
}

# json_field <json> <field>: "." the whole value, else that field, as compact JSON.
json_field() {
    python3 -c '
import json, sys
v = json.loads(sys.argv[1])
if sys.argv[2] != ".": v = v[sys.argv[2]]
print(json.dumps(v, separators=(",", ":")))' "$1" "$2" 2>/dev/null
}

expect_field() { [ "$(json_field "$reply" "$1")" = "$2" ] || fail "expected $1 $2, got $reply"; }
expect_json() { [ "$(json_field "$reply" .)" = "$1" ] || fail "expected $1, got $reply"; }
expect_raw() { [ "$reply" = "$1" ] || fail "expected $1, got $reply"; }

# begin_play: in a loaded level, presses each opening dialog once it shows (the intro first where the level
# has one; its OK leads on to the objective, whose OK starts play), however long a busy machine takes to
# show it; false when play has not begun after about 30 s.
begin_play() {
    local tries
    for ((tries = 0; tries < 120; ++tries)); do
        ask "get GameplayHandlerScript.isGameStart"
        [ "$reply" = true ] && return 0
        ask "get GameplayHandlerScript.Intro"
        if [ "$(json_field "$reply" active)" = true ]; then
            ask "press /Canvas/Intro/OkBtn"
        else
            ask "get GameplayHandlerScript.ObjectiveDialog"
            [ "$(json_field "$reply" active)" = true ] && ask "press /Canvas/ObjectiveDialog/Panel/OkBtn"
        fi
        sleep 0.25
    done
    return 1
}

# poll <command> <field> <value> <seconds>: asks again until the field reads value.
poll() {
    local deadline=$((SECONDS + $4))
    while [ $SECONDS -le $deadline ]; do
        ask "$1"
        [ "$(json_field "$reply" "$2")" = "$3" ] && return 0
        sleep 0.25
    done
    return 1
}

# click_node <ref>: a real left click where the console says the node is, mapped from the 1280x720
# canvas into the window as the game letterboxes it.
click_node() {
    ask "screenpos $1"
    local xy
    xy=$(python3 -c '
import json, sys
x, y = json.loads(sys.argv[1]); w, h = float(sys.argv[2]), float(sys.argv[3])
s = min(w / 1280, h / 720)
print(round((w - 1280 * s) / 2 + x * s), round((h - 720 * s) / 2 + y * s))' "$reply" \
        "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')" \
        "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')") || {
        fail "no screen position for $1: $reply"
        return 1
    }
    # The pointer arrives first, as a hand would bring it; SDL takes the press once the window has it.
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $xy
    sleep 0.3
    xdotool click 1
    sleep 0.3
}

# check_picture <png> hud: the picture is not one flat colour, and its top HUD strip differs from the
# middle of the view (a sky or a 3D scene under a drawn bar).
check_picture() {
    python3 "$here/lib/pictures.py" hud "$1"
}

# stop_game <status>: quits through the console; the exit status is 1 when a line failed, as headless.
stop_game() {
    ask quit
    expect_raw ok
    local status=0
    wait "$game" || status=$?
    game=""
    [ $status -eq "$1" ] || fail "the game exited $status after quit, expected $1"
}
