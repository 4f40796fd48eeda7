#!/usr/bin/env bash
# campaign_play.sh <yearling> <content dir>: a fresh profile plays the whole campaign as a player would: each
# level's goal reached by touching its objects with the horse, picking with the pick button and pressing the
# tutorial's buttons, the reward paid, the next level opened and started from the complete dialog's Next button
# (and level 10 from the menu once ten levels are open).
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

L=/Levels
rewards=(x 1500 2500 3000 3000 3000 3000 3000 3000 3000 3000)

# goal_rows <level>: the touches and presses that meet the level's goal.
goal_rows() {
    case $1 in
    1) printf 'touch /Player %s\t=\tok\n' "$L/Level1/Targets/Step1/1" "$L/Level1/Targets/Step2/2" \
           "$L/Level1/Targets/Step3/3" "$L/Level1/Targets/Step4/4" ;;
    2) for i in 0 1 2 3 4; do printf 'touch /Player %s\t=\tok\n' "$L/Level2/Targets/Coins/Coin$i"; done ;;
    3 | 8 | 10) printf 'touch /Player %s\t=\tok\n' "$L/Level$1/Course/Finish" ;;
    4) for i in 0 1 2; do
           printf 'touch /Player %s\t=\tok\n' "$L/Level4/Targets/Spirits/Ghosts/Ghost$i"
           printf 'get /Canvas/GameplayButtons/PickBtn\tactive\ttrue\n'
           printf 'press /Canvas/GameplayButtons/PickBtn\t=\tok\n'
       done
       printf 'get /Player/Jaw/GhostinJaw\tactive\ttrue\n'
       printf 'get %s\tactive\ttrue\n' "$L/Level4/Destination/Finish"
       printf 'touch /Player %s\t=\tok\n' "$L/Level4/Destination/Finish" ;;
    5) for i in 0 1 2 3 4; do printf 'touch /Player %s\t=\tok\n' "$L/Level5/Targets/Checkpoints/Checkpoint$i"; done ;;
    6) printf 'touch /Player %s\t=\tok\n' "$L/Level6/Course/Checkpoint1" "$L/Level6/Course/Checkpoint2" ;;
    7) # A herb picked on the way: into the jaw, off the minimap.
       printf 'touch /Player %s\t=\tok\n' "$L/Level7/Scenery/Plant0"
       printf 'press /Canvas/GameplayButtons/PickBtn\t=\tok\n'
       printf 'get /Player/Jaw/PlantinJaw\tactive\ttrue\n'
       printf 'get %s\tactive\tfalse\n' "$L/Level7/Scenery/Plant0"
       for i in 0 1 2 3 4 5 6 7 8 9; do printf 'touch /Player %s\t=\tok\n' "$L/Level7/Course/Coin$i"; done ;;
    9) for i in 0 1 2; do printf 'touch /Player %s\t=\tok\n' "$L/Level9/Course/Checkpoint$i"; done ;;
    esac
}

{
    printf 'press /Canvas/MainMenu/PlayBtn\t=\tok\n'
    printf 'press /Canvas/LevelSelection/Level1\t=\tok\n'
    printf 'wait 5.1\t=\tok\n'
    for level in 1 2 3 4 5 6 7 8 9 10; do
        if [ "$level" -eq 10 ]; then
            # Level 9 opened the tenth: its Next button led home; level 10 is chosen in level selection.
            printf 'scene\tindex\t0\n'
            printf 'press /Canvas/MainMenu/PlayBtn\t=\tok\n'
            printf 'get @LevelSelectionScript.locks[9]\tactiveInHierarchy\tfalse\n'
            printf 'press /Canvas/LevelSelection/Level10\t=\tok\n'
            printf 'wait 5.1\t=\tok\n'
        fi
        printf 'scene\tindex\t1\n'
        printf 'get GameplayHandlerScript.curentLevel\t.\t%s\n' "$level"
        [ "$level" -le 5 ] && printf 'press /Canvas/Intro/OkBtn\t=\tok\n'
        printf 'press /Canvas/ObjectiveDialog/Panel/OkBtn\t=\tok\n'
        printf 'wait 2.2\t=\tok\n'
        goal_rows "$level"
        # The completion chain takes 2 s (the power pick and the tutorial are the only other paths).
        printf 'wait 2.1\t=\tok\n'
        printf 'get GameplayHandlerScript.CompleteDialog\tactive\ttrue\n'
        printf 'get GameplayHandlerScript.FailDialog\tactive\tfalse\n'
        printf 'get GameplayHandlerScript.RewardText\ttext\t"%s"\n' "${rewards[$level]}"
        printf 'pref totalLevels\t.\t%s\n' $((level + 1))
        printf 'pref CurrentLevel\t.\t%s\n' $((level + 1))
        [ "$level" -lt 10 ] && printf 'press /Canvas/CompleteDialog/Panel/NextBtn\t=\tok\nframes 1\t=\tok\n'
    done
    printf 'pref Cash\t.\t28000\n'
    printf 'pref SkillLocked2\t.\tnull\n'
} >"$work/campaign.rows"
play campaign

# The other goals of levels 1 and 2: the tutorial's power button (3 s), shown only once the third marker asks
# for it, and the power stone (at once).
cat >"$work/other.rows" <<EOF
setpref CurrentLevel int 1
load 1	=	ok
frames 1	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
get /Canvas/Tutorial/PowerBtn	active	false
wait 2.2	=	ok
get /Canvas/Tutorial/PowerBtn	active	false
touch /Player /Levels/Level1/Targets/Step1/1	=	ok
touch /Player /Levels/Level1/Targets/Step2/2	=	ok
get /Canvas/Tutorial/PowerBtn	active	false
touch /Player /Levels/Level1/Targets/Step3/3	=	ok
get /Canvas/Tutorial/PowerBtn	active	true
press /Canvas/Tutorial/PowerBtn	=	ok
get /Canvas/Tutorial/PowerBtn	active	false
wait 2.9	=	ok
get GameplayHandlerScript.CompleteDialog	active	false
wait 0.2	=	ok
get GameplayHandlerScript.CompleteDialog	active	true
get /Levels/Level1/Targets/Step4	active	true
setpref CurrentLevel int 2	=	ok
load 1	=	ok
frames 1	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
get /Levels/Level2/Targets/PowerStone	active	true
touch /Player /Levels/Level2/Targets/PowerStone	=	ok
press /Canvas/GameplayButtons/PickBtn	=	ok
get GameplayHandlerScript.CompleteDialog	active	true
pref SkillLocked2	.	1
EOF
sed -i 's|^setpref CurrentLevel int 1$|setpref CurrentLevel int 1\t=\tok|' "$work/other.rows"
play other

[ $failed -eq 0 ] && echo "campaign play: passed"
exit $failed
