#!/usr/bin/env bash
# quest_board.sh <yearling> <content dir>: on the care scene a fresh profile's quest board is on day 2 after
# the first frame; the menu's Quests button opens it; kills written to the profile complete day 2's tasks;
# a task pays once, a task left uncollected still pays in the next scene life, and a new quest day opens
# the tasks afresh while the coins and kill counters stay, its kill tasks counting from the day's start.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

day2=/Canvas/QuestBoard/Panel/Window/Days/Day2
stamp=638000000000000000
cat >"$work/first.rows" <<EOF
pref DayNo	.	2
get DailyQuestScript.DayNo	.	2
get /Canvas/QuestBoard/Panel	active	false
get $day2	active	true
get /Canvas/QuestBoard/Panel/Window/Days/Day1	active	false
get DailyQuestScript.TargertText1	text	"0 / 10"
get DailyQuestScript.TargertText2	text	"0 / 2500"
press /Canvas/MainMenu/QuestsBtn	=	ok
get /Canvas/QuestBoard/Panel	activeInHierarchy	true
get $day2	activeInHierarchy	true
clock $stamp	=	ok
setpref LastChestOpen text $stamp	=	ok
load 0	=	ok
frames 1	=	ok
pref DayNo	.	2
get DailyQuestScript.lastChestOpen	.	"$stamp"
get DailyQuestScript.chestTimer	text	"24:00:00"
setpref FoxKilled int 10	=	ok
setpref IbexKilled int 10	=	ok
call DailyQuestScript.UpdateTaskWithKills	=	ok
pref Task1Completed	.	1
pref Task3Completed	.	1
pref CompleteQuestNo	.	3
pref TotalCompleteQuest	.	2
press /Canvas/MainMenu/QuestsBtn	=	ok
get $day2/Task1/CollectBtn	activeInHierarchy	true
get $day2/Task2/CollectBtn	active	false
press $day2/Task1/CollectBtn	=	ok
pref Cash	.	150
pref Diamond	.	30
get MainMenuScript.CashText	text	"150"
get MainMenuScript.Diamondtext	text	"30"
get $day2/Task1/CollectBtn	active	false
get $day2/Task1/Done	active	true
call DailyQuestScript.GetReward 1	=	ok
pref Cash	.	150
pref Task1Collected	.	1
ads shown	count	["interstitial", 2]
press /Canvas/QuestBoard/Panel/Window/CloseBtn	=	ok
get /Canvas/QuestBoard/Panel	active	false
get MainMenuScript.MainMenu	activeInHierarchy	true
clock +61	=	ok
frames 1	=	ok
get DailyQuestScript.chestTimer	text	"23:58:59"
load 0	=	ok
frames 1	=	ok
get $day2/Task3/CollectBtn	active	true
get $day2/Task1/Done	active	true
get $day2/Task1/CollectBtn	active	false
get DailyQuestScript.RewardCoinsTask3	.	150
press /Canvas/MainMenu/QuestsBtn	=	ok
press $day2/Task3/CollectBtn	=	ok
pref Cash	.	300
pref Diamond	.	60
clock +86400	=	ok
frames 1	=	ok
pref DayNo	.	3
pref Task1Completed	.	0
pref Task3Completed	.	0
pref Task1Collected	.	0
pref TotalCompleteQuest	.	0
pref FoxKilled	.	10
pref QuestStartFoxKilled	.	10
get DailyQuestScript.TargertText1	text	"0 / 12"
setpref FoxKilled int 11	=	ok
call DailyQuestScript.UpdateTaskWithKills	=	ok
get DailyQuestScript.TargertText1	text	"1 / 12"
get /Canvas/QuestBoard/Panel/Window/Days/Day3/Task1/Pending	active	true
get $day2	active	false
EOF
play first

# A restart on the real clock, long after the stamp: the next day, with the coins kept.
cat >"$work/again.rows" <<EOF
pref DayNo	.	4
pref Cash	.	300
get MainMenuScript.CashText	text	"300"
get /Canvas/QuestBoard/Panel/Window/Days/Day4	active	true
EOF
play again

exit $failed
