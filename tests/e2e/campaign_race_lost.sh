#!/usr/bin/env bash
# campaign_race_lost.sh <yearling> <content dir>: a horse that stands still loses the level-3 race: the rival
# runs its route to the finish, the fail dialog shows, the rank reads "2nd", no progress key changes, and
# Retry starts the same race again.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

cat >"$work/race.rows" <<EOF
setpref totalLevels int 3	=	ok
setpref CurrentLevel int 3	=	ok
setpref Cash int 40	=	ok
load 1	=	ok
frames 1	=	ok
press /Canvas/Intro/OkBtn	=	ok
press /Canvas/ObjectiveDialog/Panel/OkBtn	=	ok
get /Levels/Level3/Targets/AI/Marker	active	true
wait 3	=	ok
get GameplayHandlerScript.RankText	text	"2nd"
get GameplayHandlerScript.FailDialog	active	false
wait 27	=	ok
get GameplayHandlerScript.FailDialog	active	true
get GameplayHandlerScript.CompleteDialog	active	false
get GameplayHandlerScript.isGameStart	.	false
get /Levels/Level3/Course/Finish	active	false
get /Levels/Level3/Targets/AI/Marker	active	false
pref totalLevels	.	3
pref CurrentLevel	.	3
pref Cash	.	40
analytics	count	[{"status":"Fail","text":"Fail Level 3"}, 1]
analytics	count	[{"status":"Complete","text":"Complete Level 3"}, 0]
press /Canvas/FailDialog/Panel/RetryBtn	=	ok
frames 1	=	ok
scene	index	1
get GameplayHandlerScript.curentLevel	.	3
get GameplayHandlerScript.FailDialog	active	false
get /Levels/Level3/Course/Finish	active	true
EOF
play race

[ $failed -eq 0 ] && echo "race lost: passed"
exit $failed
