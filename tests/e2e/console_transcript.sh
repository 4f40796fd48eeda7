#!/usr/bin/env bash
# console_transcript.sh <yearling> <content dir>: runs a console transcript on the test scenes, from a
# script file and from a pipe, and compares every reply line and the exit status.
# Transcript lines: "> command" is sent; each other line is the reply expected, in order.
set -uo pipefail
yearling=$1
data="$(cd "$(dirname "$0")/../data/console" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own: never the player's, and never locked by a test running beside it.
export XDG_DATA_HOME="$work/data"
failed=0

# check <name> <expected status> <transcript>, with extra options for yearling after the transcript
check() {
    local name=$1 want_status=$2 transcript=$3
    shift 3
    : > "$work/commands"
    : > "$work/expected"
    while IFS= read -r line; do
        [ -z "$line" ] && continue   # replies are never empty; a blank command is written ">"
        if [[ $line == ">" || $line == "> "* ]]; then
            printf '%s\n' "${line:2}" >> "$work/commands"
        else
            printf '%s\n' "$line" >> "$work/expected"
        fi
    done <<< "$transcript"
    local how status
    for how in script pipe; do
        if [ $how = script ]; then
            "$yearling" --headless --content "$data" --script "$work/commands" "$@" > "$work/out" 2> "$work/err"
        else
            "$yearling" --headless --content "$data" "$@" < "$work/commands" > "$work/out" 2> "$work/err"
        fi
        status=$?
        if ! diff -u --label "expected" --label "$name ($how)" "$work/expected" "$work/out"; then
            failed=1
        fi
        if [ "$status" -ne "$want_status" ]; then
            echo "$name ($how): exit status $status, expected $want_status; stderr:"
            cat "$work/err"
            failed=1
        fi
    done
}

check "every command" 1 '
> # a comment line and a blank line get no reply
>
> scene
{"index":0,"name":"Start"}
> log
[]
> find Spin
["/Spinner"]
> get @DemoSpinner
{"name":"Spinner","tag":"Spin","active":true,"activeInHierarchy":true,"path":"/Spinner","position":[1.0,2.0,3.0],"rotation":[0.0,0.013089597,0.0,0.99991435],"scale":[1.0,1.0,1.0],"colliderEnabled":false}
> get /Canvas/Title # the title
{"name":"Title","tag":"Untagged","active":true,"activeInHierarchy":true,"path":"/Canvas/Title","position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0,1.0],"scale":[1.0,1.0,1.0],"text":"Yearling"}
> get /Canvas/Bar
{"name":"Bar","tag":"Untagged","active":true,"activeInHierarchy":true,"path":"/Canvas/Bar","position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0,1.0],"scale":[1.0,1.0,1.0],"fill":0.1}
> get #Spin/0/..
{"name":"Spinner","tag":"Spin","active":true,"activeInHierarchy":true,"path":"/Spinner","position":[1.0,2.0,3.0],"rotation":[0.0,0.013089597,0.0,0.99991435],"scale":[1.0,1.0,1.0],"colliderEnabled":false}
> get #Spin[1]
null
> tree /Spinner
{"name":"Spinner","active":true,"components":["DemoSpinner","BoxCollider"],"children":[{"name":"Arm","active":true,"components":[],"children":[]}]}
> get DemoSpinner.speed
90.0
> set Image.fillAmount 2
ok
> get Image.fillAmount
1.0
> set Text.text "Hello \"there\""
ok
> get Text.text
"Hello \"there\""
> call DemoSpinner.Pause
ok
> frames 30
ok
> get /Spinner/Arm
{"name":"Arm","tag":"Untagged","active":true,"activeInHierarchy":true,"path":"/Spinner/Arm","position":[1.4998287,2.0,2.9869115],"rotation":[0.0,0.013089597,0.0,0.99991435],"scale":[1.0,1.0,1.0]}
> call DemoSpinner.SetSpeed 88.5
ok
> get DemoSpinner.paused
false
> press /Canvas/Pause Button
ok
> get DemoSpinner.paused
true
> press /Canvas/Locked
error: button /Canvas/Locked is not interactable
> bogus
error: unknown command bogus
> frames many
error: usage: frames <n>
> get Nope.speed
error: unknown class Nope
> timescale
1.0
> setpref Gold int 12
ok
> setpref Name text Star of the show
ok
> prefs
{"Gold":12,"Name":"Star of the show"}
> pref Missing
null
> seed 42
ok
> clock 638000000000000000
ok
> clock +2.5
ok
> clock real
ok
> load Second
ok
> scene
{"index":0,"name":"Start"}
> wait 0.01
ok
> scene
{"index":1,"name":"Second"}
> find Spin
["/Marker"]
> tree
[{"name":"Marker","active":true,"components":[],"children":[]}]
> load 0
ok
> frames 1
ok
> scene
{"index":0,"name":"Start"}
> log
[]
'

# Game time follows --fps: at 4 frames a second the start frame turns the spinner by 22.5 degrees, and a
# wait of 0.3 s rounds up to 2 frames of 0.25 s.
check "frame rate" 0 '
> get DemoSpinner.speed
90.0
> get /Spinner
{"name":"Spinner","tag":"Spin","active":true,"activeInHierarchy":true,"path":"/Spinner","position":[1.0,2.0,3.0],"rotation":[0.0,0.19509035,0.0,0.98078537],"scale":[1.0,1.0,1.0],"colliderEnabled":false}
> call DemoSpinner.SetSpeed 270
ok
> wait 0.3
ok
> get /Spinner
{"name":"Spinner","tag":"Spin","active":true,"activeInHierarchy":true,"path":"/Spinner","position":[1.0,2.0,3.0],"rotation":[0.0,0.9807853,0.0,0.19509026],"scale":[1.0,1.0,1.0],"colliderEnabled":false}
' --fps 4

check "no failure" 0 '
> scene
{"index":0,"name":"Start"}
> # comments do not count as commands
'

check "nothing at all" 0 ''

exit $failed
