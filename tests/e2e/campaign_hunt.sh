#!/usr/bin/env bash
# campaign_hunt.sh <yearling> <content dir>: level 9 won by hunting: each animal the horse reaches takes a hit,
# each press of the attack button lands one more on every animal in reach; a bear takes five, the sheep and the
# pig two; the kills pay, count in the profile and complete the level 3 s after the last. Then level 6 lost by
# health: an animal that reaches the horse attacks every 1.5 s until the horse falls at 2 or less.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

T=/Levels/Level9/Targets
attack() { for _ in $(seq "$1"); do printf 'press /Canvas/GameplayButtons/AttackBtn\t=\tok\nframes 1\t=\tok\n'; done; }
{
    printf 'setpref totalLevels int 9\t=\tok\nsetpref CurrentLevel int 9\t=\tok\n'
    printf 'load 1\t=\tok\nframes 2\t=\tok\n'
    printf 'press /Canvas/ObjectiveDialog/Panel/OkBtn\t=\tok\n'
    printf 'get GameplayHandlerScript.TargetCount\ttext\t"0 / 3"\n'
    printf 'get %s/BearDen/Bear\ttag\t"Bear"\n' "$T"
    printf 'touch /Player/Reach %s/BearDen/Bear\t=\tok\n' "$T"
    attack 3
    printf 'get %s/BearDen/Bear\tcolliderEnabled\ttrue\n' "$T"
    attack 1
    printf 'get %s/BearDen/Bear\tcolliderEnabled\tfalse\n' "$T"
    printf 'get %s/BearDen/Bear\tanimator\t{"Attack":false,"Dead":true,"Fighting":false,"Moving":true}\n' "$T"
    printf 'get GameplayHandlerScript.TargetCount\ttext\t"1 / 3"\n'
    printf 'pref BearKilled\t.\t1\n'
    printf 'touch /Player/Reach %s/SheepFold/Sheep\t=\tok\n' "$T"
    printf 'touch /Player/Reach %s/PigWallow/Pig\t=\tok\n' "$T"
    attack 1
    printf 'get GameplayHandlerScript.TargetCount\ttext\t"3 / 3"\n'
    # The quest board of the level counts the kills: day 2 on a fresh profile, task 4 is 30 animals.
    printf 'get /Canvas/QuestBoard/Panel/Window/Days/Day2/Task4/Progress\ttext\t"3 / 30"\n'
    printf 'get /Canvas/QuestBoard/Panel/Window/Days/Day2/Task1/Progress\ttext\t"0 / 10"\n'
    printf 'wait 2.1\t=\tok\n'
    printf 'get %s/BearDen/Bear\tactive\tfalse\n' "$T"
    printf 'get GameplayHandlerScript.CompleteDialog\tactive\tfalse\n'
    printf 'wait 1\t=\tok\n'
    printf 'get GameplayHandlerScript.CompleteDialog\tactive\ttrue\n'
    printf 'pref HuntedAnimals\t.\t3\npref AnimalsKilled\t.\t3\npref PigKilled\t.\t1\npref BearKilled\t.\t1\n'
    printf 'pref SheepKilled\t.\tnull\n'
    printf 'pref Cash\t.\t3150\npref Diamond\t.\t6\npref Experience\t.\t150\n'
    printf 'pref totalLevels\t.\t10\n'
} >"$work/hunt.rows"
play hunt

cat >"$work/hurt.rows" <<EOF
setpref CurrentLevel int 6	=	ok
setpref HealthGameplay float 12	=	ok
load 1	=	ok
frames 2	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
set AnimalAttack.range 1000	=	ok
wait 1.6	=	ok
get GameplayHandlerScript.HealthText	text	"7 / 12"
get GameplayHandlerScript.AttackingAnimal	.	"Fox"
wait 1.5	=	ok
get GameplayHandlerScript.HealthText	text	"2 / 12"
get GameplayHandlerScript.FailDialog	active	false
wait 1.5	=	ok
get GameplayHandlerScript.FailDialog	active	true
get GameplayHandlerScript.HealthText	text	"2 / 12"
analytics	count	[{"status":"Fail","text":"Fail Level 6"}, 1]
pref CurrentLevel	.	6
EOF
play hurt

[ $failed -eq 0 ] && echo "campaign hunt: passed"
exit $failed
