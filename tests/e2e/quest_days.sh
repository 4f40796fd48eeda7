#!/usr/bin/env bash
# quest_days.sh <yearling> <content dir>: three quest days of play through the console. Every completed
# task is paid exactly once, collected on the board or, when nobody collected it, at the day change with a
# notice; each day's kill tasks count only the kills made since that day began. It starts from a profile
# with 30 fox kills and no day baselines (one written before the board kept them: -1 reads as none).
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

board=/Canvas/QuestBoard
days=$board/Panel/Window/Days
stamp=638000000000000000
day=86401
cat >"$work/days.rows" <<EOF
clock $stamp	=	ok
setpref DayNo int 2	=	ok
setpref LastChestOpen text $stamp	=	ok
setpref FoxKilled int 30	=	ok
setpref QuestStartFoxKilled int -1	=	ok
setpref QuestStartIbexKilled int -1	=	ok
setpref QuestStartAnimalsKilled int -1	=	ok
load 0	=	ok
frames 1	=	ok
pref DayNo	.	2
pref QuestStartFoxKilled	.	30
get DailyQuestScript.TargertText1	text	"0 / 10"
setpref FoxKilled int 40	=	ok
call DailyQuestScript.UpdateTaskWithKills	=	ok
pref Task1Completed	.	1
get $board/Notice/Line	active	true
press /Canvas/MainMenu/QuestsBtn	=	ok
press $days/Day2/Task1/CollectBtn	=	ok
pref Cash	.	150
setpref IbexKilled int 10	=	ok
call DailyQuestScript.UpdateTaskWithKills	=	ok
pref Task3Completed	.	1
pref Task3Collected	.	0
clock +$day	=	ok
frames 1	=	ok
pref DayNo	.	3
pref Cash	.	300
pref Diamond	.	60
get MainMenuScript.CashText	text	"300"
get $board/Panel/Window/BoardNotice	text	"Yesterday's quests: +150 coins, +30 diamonds"
get $board/Notice/Line	text	"Yesterday's quests: +150 coins, +30 diamonds"
pref Task1Completed	.	0
pref Task3Completed	.	0
get DailyQuestScript.TargertText1	text	"0 / 12"
setpref FoxKilled int 51	=	ok
call DailyQuestScript.UpdateTaskWithKills	=	ok
get DailyQuestScript.TargertText1	text	"11 / 12"
pref Task1Completed	.	0
setpref FoxKilled int 52	=	ok
call DailyQuestScript.UpdateTaskWithKills	=	ok
pref Task1Completed	.	1
clock +$day	=	ok
frames 1	=	ok
pref DayNo	.	4
pref Cash	.	450
pref Diamond	.	90
get DailyQuestScript.TargertText1	text	"0 / 15"
get DailyQuestScript.TargertText4	text	"0 / 50"
clock +$day	=	ok
frames 1	=	ok
pref DayNo	.	1
pref Cash	.	450
pref Diamond	.	90
load 0	=	ok
frames 1	=	ok
pref Cash	.	450
EOF
play days

exit $failed
