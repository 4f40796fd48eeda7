#!/usr/bin/env bash
# care_grooming.sh <yearling> <content dir>: in the care scene the cuddle view is opened from the care panel
# and the foal is stroked by a pointer drag over it: hearts come up, the cuddle bar fills by itself and pays
# 80 to 119 coins once, with the popup, the HUD's new total and nothing more for further strokes; the Done
# button empties the bar. Then the groom view: a brush button's press makes a brush that, touching the
# brushing trigger, raises its dust and pays once; another brush empties the bar and pays nothing more; Done
# forgets the brush, and the next brushing pays again. The rewards stay in the profile after a restart.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

# Each row: command<TAB>check<TAB>argument. Checks: "=" raw answer; "." answer as JSON; a field name: that
# field of the node answered; "paid": "Cash" grew by 80 to 119 since the last "paid" or "kept" row; "kept":
# "Cash" did not change; "shows": the answer's text is the last "Cash" seen.
bar=/Canvas/CuddlePanel/CuddleBar/Fill
groom=/Canvas/GroomPanel/GroomBar/Fill
cat >"$work/groom.rows" <<ROWS
seed 5	=	ok
frames 1	=	ok
pref Cash	kept	
press /Canvas/MainMenu/CareBtn	=	ok
press /Canvas/HorseCare/Views/CuddleViewBtn	=	ok
get /Canvas/CuddlePanel	active	true
get /Canvas/HorseCare	active	false
wait 3	=	ok
drag /Yard/Foal/StrokeSpot 60 0 0.25	=	ok
get @HorseCuddling	name	"Foal"
get HorseCuddling.istrigger	.	true
get /Heart	active	true
get /Grooming/Heart	active	false
wait 3.3	=	ok
pref Cash	kept	
wait 0.5	=	ok
pref Cash	paid	
get /Canvas/HUD/CoinBox/CashText	shows	
get $bar	fill	1.0
get HorseCuddling.isbarfill	.	true
get HorseCuddling.temp	active	true
get @HorseCuddling.temp/1	reward	
wait 1.1	=	ok
get HorseCuddling.temp	.	null
drag /Yard/Foal/StrokeSpot -60 0 0.5	=	ok
wait 4.5	=	ok
pref Cash	kept	
press /Canvas/CuddlePanel/DoneBtn	=	ok
get $bar	fill	0.0
get HorseCuddling.isbarfill	.	false
get /Canvas/CuddlePanel	active	false
get /Canvas/HorseCare	active	true
press /Canvas/HorseCare/Views/GroomViewBtn	=	ok
wait 3	=	ok
screenpos /Canvas/GroomPanel/Brushes/BodyBrushBtn	.	[134.0, 336.0]
pointer down 134 336	=	ok
get MainMenuScript.TempItem	tag	"Brush1"
get /Grooming/Brushes/DandyBrush	active	false
touch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
get /Yard/Foal/BodyDust	active	true
wait 2.5	=	ok
get /Yard/Foal/BodyDust	active	false
wait 1.7	=	ok
pref Cash	paid	
get $groom	fill	1.0
wait 2	=	ok
untouch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
touch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
wait 4.5	=	ok
pref Cash	kept	
untouch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
pointer up 134 336	=	ok
pointer down 134 424	=	ok
get MainMenuScript.TempItem	tag	"Brush2"
touch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
get $groom	fill	0.0
get /Yard/Foal/TailDust	active	true
get MainMenuScript.abc	.	"Brush2"
wait 4.5	=	ok
pref Cash	kept	
untouch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
get /Yard/Foal/TailDust	active	false
pointer up 134 424	=	ok
press /Canvas/GroomPanel/DoneBtn	=	ok
get MainMenuScript.abc	.	""
get $groom	fill	0.0
press /Canvas/HorseCare/Views/GroomViewBtn	=	ok
pointer down 134 512	=	ok
touch @MainMenuScript.TempItem /Yard/Foal/BrushZone	=	ok
get /Yard/Foal/ManeDust	active	true
wait 4.2	=	ok
pref Cash	paid	
ROWS
cat >"$work/again.rows" <<ROWS
frames 1	=	ok
pref Cash	kept	
get /Canvas/HUD/CoinBox/CashText	shows	
get HorseCuddling.isbarfill	.	false
ROWS

# check <name>: runs the rows on the profile and checks each answer; "Cash" carries over from run to run.
check() {
    cut -f1 "$work/$1.rows" | "$yearling" --headless --content "$content" --profile "$profile" \
        >"$work/$1.out" 2>"$work/$1.err" || fail "$1: the game exited $?: $(tail -3 "$work/$1.err")"
    python3 - "$work/$1.rows" "$work/$1.out" "$1" "$work/cash" <<'PY' || failed=1
import json, os, sys

rows = [line.split("\t") for line in open(sys.argv[1]).read().splitlines() if line.strip()]
answers = open(sys.argv[2]).read().splitlines()
run, cash_file = sys.argv[3], sys.argv[4]
cash = int(open(cash_file).read()) if os.path.exists(cash_file) else 0
reward = None
bad = False
if len(answers) != len(rows):
    print(f"FAIL: {run}: {len(rows)} commands got {len(answers)} answers")
    bad = True
for (command, check, expected), answer in zip(rows, answers):
    try:
        if check == "=":
            got, want = answer, expected
        elif check == "paid":
            got = json.loads(answer) or 0
            reward = got - cash
            want = got if 80 <= reward < 120 else f"{cash} + 80..119"
            cash = got
        elif check == "kept":
            got, want = json.loads(answer) or 0, cash
        elif check == "shows":
            got, want = json.loads(answer)["text"], str(cash)
        elif check == "reward":
            got, want = json.loads(answer)["text"], f"+{reward}"
        elif check == ".":
            got, want = json.loads(answer), json.loads(expected)
        else:
            got, want = json.loads(answer)[check], json.loads(expected)
    except (ValueError, KeyError, TypeError) as e:
        got, want = f"unreadable {answer!r} ({e})", expected
    if got != want:
        print(f"FAIL: {run}: {command}: {check} is {got!r}, expected {want!r}")
        bad = True
open(cash_file, "w").write(str(cash))
sys.exit(1 if bad else 0)
PY
}

check groom
check again
exit $failed
