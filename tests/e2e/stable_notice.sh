#!/usr/bin/env bash
# stable_notice.sh <yearling> <content dir>: an environment bought without the diamonds shows the stable's
# not-enough notice, which removes itself a second later.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

cat >"$work/notice.rows" <<EOF
setpref Diamond int 0	=	ok
frames 1	=	ok
call CarSelectionScript.BuyEnvBtnClicked 2	=	ok
frames 1	=	ok
pref Diamond	.	0
get /Canvas/NotEnoughText	active	true
wait 1.2	=	ok
get /Canvas/NotEnoughText	.	null
EOF
play notice

exit $failed
