#!/usr/bin/env bash
# level_selection.sh <yearling> <content dir>: on a fresh profile the play button opens level selection with
# only level 1 open and reports the panel; a level press stores the level, shows the loading panel and loads
# the gameplay scene 5 s later, not before.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

opened='{"status":"Start","text":"LevelSelection Screen 3"}'
# Level 3 is locked on a fresh profile, so its button cannot be pressed; the handler itself does not check.
cat >"$work/first.rows" <<EOF
analytics	count	[$opened, 0]
press /Canvas/MainMenu/PlayBtn	=	ok
get MainMenuScript.LevelSelection	activeInHierarchy	true
get @LevelSelectionScript.locks[0]	activeInHierarchy	false
get @LevelSelectionScript.locks[1]	activeInHierarchy	true
get @LevelSelectionScript.locks[9]	activeInHierarchy	true
get LevelSelectionScript.Loading	path	"/Canvas/Loading"
analytics	count	[$opened, 1]
press /Canvas/LevelSelection/BackBtn	=	ok
press /Canvas/MainMenu/PlayBtn	=	ok
analytics	count	[$opened, 2]
get MainMenuScript.Loading	activeInHierarchy	false
call LevelSelectionScript.LevelButtonClicked 3	=	ok
pref CurrentLevel	.	3
get MainMenuScript.Loading	activeInHierarchy	true
wait 4.9	=	ok
scene	index	0
wait 0.2	=	ok
scene	index	1
pref CurrentLevel	.	3
EOF
play first

# Level 2's lock takes the press meant for its button; level 1's button, open, gets it.
cat >"$work/pointer.rows" <<EOF
press /Canvas/MainMenu/PlayBtn	=	ok
screenpos /Canvas/LevelSelection/Level2	.	[410.0,279.0]
pointer down 410 279	=	ok
pointer up 410 279	=	ok
get MainMenuScript.Loading	activeInHierarchy	false
pref CurrentLevel	.	3
screenpos /Canvas/LevelSelection/Level1	.	[180.0,279.0]
pointer down 180 279	=	ok
pointer up 180 279	=	ok
get MainMenuScript.Loading	activeInHierarchy	true
pref CurrentLevel	.	1
EOF
play pointer

[ $failed -eq 0 ] && echo "level selection: passed"
exit $failed
