# Sourced by the window end-to-end scripts, inside Xvfb. Needs $yearling, $content and $here set.
# Gives $work (removed at exit), $failed, fail, start_game, ask (sets $reply), poll, click_node, expect_*,
# check_picture and stop_game. The game's console is fed through a pipe and answers one line per command.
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
    python3 - "$1" <<'PY'
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color == 2, "expected 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, rows, prev = w * 3, [], bytearray(w * 3)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows

def mean(rows, w, y0, y1, x0, x1):
    total, n = [0, 0, 0], 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            for k in range(3): total[k] += rows[y][x * 3 + k]
            n += 1
    return [t / n for t in total]

w, h, rows = read_png(sys.argv[1])
colours = {bytes(rows[y][x * 3:x * 3 + 3]) for y in range(0, h, 4) for x in range(0, w, 4)}
if len(colours) < 200:
    sys.exit(f"only {len(colours)} colours: a flat picture")
hud = mean(rows, w, int(h * 0.01), int(h * 0.1), int(w * 0.05), int(w * 0.95))
view = mean(rows, w, int(h * 0.3), int(h * 0.6), int(w * 0.35), int(w * 0.65))
if max(abs(a - b) for a, b in zip(hud, view)) < 20:
    sys.exit(f"the HUD strip {hud} looks like the view {view}")
PY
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
