#!/usr/bin/env bash
# fresh_profile.sh <yearling> <content dir>: the game's own care scene on an empty profile shows the starting
# heads-up values and settings, reports the menu once, opens level selection from the play button, and keeps
# coins added in one run for the next; every other scene's home button leads back to it.
set -uo pipefail
yearling=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="$work/profile"
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# play <name>: runs the commands of rows file <name> (command<TAB>check<TAB>expected per line) on the profile,
# then checks each one-line answer. Checks: "." the answer as JSON; "=" the answer's raw text; "count" the
# answer is a list holding expected[0] exactly expected[1] times; any other word: that field of the node
# object answered, or of every node when the answer is a list.
play() {
    local rows="$work/$1.rows"
    cut -f1 "$rows" | "$yearling" --headless --content "$content" --profile "$profile" \
        >"$work/$1.out" 2>"$work/$1.err"
    local status=$?
    [ $status -eq 0 ] || fail "$1: the game exited $status: $(cat "$work/$1.err")"
    python3 - "$rows" "$work/$1.out" "$1" <<'PY' || failed=1
import json, sys

rows = [line.split("\t") for line in open(sys.argv[1]).read().splitlines() if line.strip()]
answers = open(sys.argv[2]).read().splitlines()
run = sys.argv[3]
bad = 0
if len(answers) != len(rows):
    print(f"FAIL: {run}: {len(rows)} commands got {len(answers)} answers")
    bad = 1
for (command, check, expected), answer in zip(rows, answers):
    want = expected if check == "=" else json.loads(expected)
    try:
        got = answer if check == "=" else json.loads(answer)
        if check == "count":
            got = got.count(want[0])
            want = want[1]
        elif check not in (".", "="):
            got = [item[check] for item in got] if isinstance(got, list) else got[check]
    except (ValueError, KeyError, TypeError, AttributeError) as e:
        got = f"unreadable answer {answer!r} ({e})"
    if got != want:
        print(f"FAIL: {run}: {command}: {check} is {got!r}, expected {want!r}")
        bad = 1
sys.exit(bad)
PY
}

cat >"$work/first.rows" <<EOF
scene	.	{"index":0,"name":"MainMenu"}
get MainMenuScript.CashText	text	"0"
get MainMenuScript.CashTextShop	text	"0"
get MainMenuScript.Diamondtext	text	"0"
get MainMenuScript.DiamondTextShop	text	"0"
get MainMenuScript.NameText	text	"abc"
get MainMenuScript.PlayerLevelText	text	"LVL 1"
get MainMenuScript.PlayerLevelTextStats	text	"1"
get MainMenuScript.CPText	text	"CP 10"
get MainMenuScript.ExperienceText	text	"0 / 1000"
get MainMenuScript.ExperienceTextStats	text	"0 / 1000"
get MainMenuScript.ExperienceBar	fill	0
get MainMenuScript.TotalExperience	.	1000
get MainMenuScript.HuntedAnimalsText	text	"0"
get MainMenuScript.AttackTextStats	text	"10"
get MainMenuScript.DefenceTextStats	text	"5"
get MainMenuScript.HealthTextStats	text	"100"
get MainMenuScript.HealthAttributeText	text	"1"
get MainMenuScript.HealthAmount	text	"100"
get MainMenuScript.DefenceAttributeText	text	"1"
get MainMenuScript.DefenceAmount	text	"100"
get MainMenuScript.AttackattributeText	text	"1"
get MainMenuScript.AttackAmount	text	"100"
get MainMenuScript.AppleCountText	text	"1"
get MainMenuScript.BananaCountText	text	"0"
get MainMenuScript.WatermelonCountText	text	"0"
get MainMenuScript.HealthCareImage	fill	1
get MainMenuScript.Flag	active	[true,false,false,false,false,false,false,false]
get MainMenuScript.LowQ	active	false
get MainMenuScript.MedQ	active	true
get MainMenuScript.HighQ	active	false
get MainMenuScript.SoundOn	active	true
get MainMenuScript.SoundOff	active	false
get @MainMenuScript.MaleBtn/1	active	true
get @MainMenuScript.FemaleBtn/1	active	false
get MainMenuScript.jumpBtn	active	false
get MainMenuScript.angryByn	active	false
get MainMenuScript.familyBtn	active	false
get MainMenuScript.MainMenu	activeInHierarchy	true
get MainMenuScript.BGImage	activeInHierarchy	true
get MainMenuScript.HorseCare	activeInHierarchy	false
get MainMenuScript.Loading	activeInHierarchy	false
analytics	count	[{"status":"Start","text":"MainMenu Screen 1"}, 1]
press /Canvas/MainMenu/PlayBtn	=	ok
get MainMenuScript.LevelSelection	activeInHierarchy	true
get MainMenuScript.MainMenu	activeInHierarchy	false
get MainMenuScript.HorseSelecion	activeInHierarchy	false
call MainMenuScript.AddCash 250	=	ok
get MainMenuScript.CashText	text	"250"
get MainMenuScript.CashTextShop	text	"250"
EOF
play first

# A restart starts the care scene afresh from the profile: the coins stay, the panels are back at launch.
cat >"$work/again.rows" <<EOF
pref Cash	.	250
get MainMenuScript.CashText	text	"250"
get MainMenuScript.CashTextShop	text	"250"
get MainMenuScript.Diamondtext	text	"0"
get MainMenuScript.MainMenu	activeInHierarchy	true
get MainMenuScript.LevelSelection	activeInHierarchy	false
EOF
# Every other scene of the build table has a home button that leads back to the care scene, and the coins
# written in one scene are there in the next without any save.
for index in 1 2 3 4; do
    cat >>"$work/again.rows" <<EOF
load $index	=	ok
frames 1	=	ok
scene	index	$index
pref Cash	.	250
press /Canvas/HomeBtn	=	ok
frames 1	=	ok
scene	.	{"index":0,"name":"MainMenu"}
get MainMenuScript.CashText	text	"250"
EOF
done
play again

[ $failed -eq 0 ] && echo "fresh profile: passed"
exit $failed
