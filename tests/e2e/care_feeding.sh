#!/usr/bin/env bash
# care_feeding.sh <yearling> <content dir>: feeding the foal in the care scene through the console, as a
# player does it. A fresh profile has one free apple and a full care bar; the food shop sells an apple for
# 100 coins (the coin texts show the new total at once); opening horse care glides to the feed view;
# missions empty the bar and the mission entries are covered ("tired"), and a press on a cover takes the
# camera back to the feed view; a pointer drag from the
# apple button onto the foal's mouth feeds it: the bar rises, the covers hide, the apple is used up and the
# foal eats for a second; a drag let go short of the mouth uses nothing; the next scene life keeps it all.
set -uo pipefail
yearling=$1
content=$2
source "$(dirname "$0")/lib/console_rows.sh"

slot=/Canvas/HorseCare/FoodBar/AppleSlot
covers=(/Canvas/HorseCare/Missions/FreeRunCover /Canvas/HorseCare/Missions/CalmCover
    /Canvas/HorseCare/Missions/FamilyCover)
entries=(/Canvas/HorseCare/Missions/FreeRunBtn /Canvas/HorseCare/Missions/CalmBtn
    /Canvas/HorseCare/Missions/FamilyBtn)

# Where the apple button and the mouth show once the camera has glided to the feed view (opening horse
# care takes it there).
where=$(printf '%s\n' "press /Canvas/MainMenu/CareBtn" "wait 4" \
    "screenpos $slot" "screenpos /Yard/Foal/Mouth" "screenpos ${entries[0]}" |
    "$yearling" --headless --content "$content" --profile "$work/scratch" 2>/dev/null | tail -3)
read -r dx dy half_dx half_dy cover_x cover_y < <(python3 -c '
import json, sys
slot, mouth, cover = (json.loads(line) for line in sys.stdin.read().splitlines())
dx, dy = mouth[0] - slot[0], mouth[1] - slot[1]
print(dx, dy, dx * 0.5, dy * 0.5, cover[0], cover[1])' <<<"$where") || {
    echo "FAIL: no screen positions for the feed view: $where"
    exit 1
}

{
    # A fresh profile: the free apple, a full bar with its value, the entries there and no covers.
    printf 'pref Apple\t.\t1\n'
    printf 'get MainMenuScript.careBarText\ttext\t"Care 100 / 100"\n'
    for c in "${covers[@]}"; do printf 'get %s\tactive\tfalse\n' "$c"; done
    for e in "${entries[@]}"; do printf 'get %s\tactive\ttrue\n' "$e"; done
    printf 'setpref Cash int 250\t=\tok\n'
    printf 'load 0\t=\tok\n'
    printf 'frames 1\t=\tok\n'
    printf 'press /Canvas/MainMenu/CareBtn\t=\tok\n'
    printf 'get MainMenuScript.CamCount\t.\t1\n'
    printf 'get MainMenuScript.ismove\t.\ttrue\n'

    # The food shop: the card remembers the food and its label, the dialog's Buy pays for one piece.
    printf 'press /Canvas/HorseCare/ShopBtn\t=\tok\n'
    printf 'press /Canvas/Shop/AppleCard/BuyBtn\t=\tok\n'
    printf 'get MainMenuScript.fruit\t.\t"Apple"\n'
    printf 'get /Canvas/BuyDialogue\tactive\ttrue\n'
    printf 'press /Canvas/BuyDialogue/BuyBtn\t=\tok\n'
    printf 'pref Cash\t.\t150\n'
    printf 'pref Apple\t.\t2\n'
    printf 'get MainMenuScript.CashText\ttext\t"150"\n'
    printf 'get MainMenuScript.CashTextShop\ttext\t"150"\n'
    printf 'get /Canvas/Shop/AppleCard/Owned\ttext\t"2"\n'
    printf 'get /Canvas/BuyDialogue\tactive\tfalse\n'
    printf 'press /Canvas/Shop/CloseBtn\t=\tok\n'

    # Four mission outcomes empty the bar: the entries are covered, and the cover takes the press.
    for _ in 1 2 3 4; do printf 'call MainMenuScript.HorseCareHealth\t=\tok\n'; done
    printf 'get MainMenuScript.HealthCareImage\tfill\t0.0\n'
    printf 'pref ABtn\t.\t1\n'
    printf 'get MainMenuScript.careBarText\ttext\t"Care 0 / 100"\n'
    for c in "${covers[@]}"; do printf 'get %s\tactiveInHierarchy\ttrue\n' "$c"; done
    printf 'call MainMenuScript.Banckcamclick\t=\tok\n'
    printf 'wait 4\t=\tok\n'
    printf 'pointer down %s %s\t=\tok\n' "$cover_x" "$cover_y"
    printf 'pointer up %s %s\t=\tok\n' "$cover_x" "$cover_y"
    printf 'get MainMenuScript.CamCount\t.\t1\n'
    printf 'get MainMenuScript.ismove\t.\ttrue\n'
    printf 'wait 4\t=\tok\n'

    # Let go short of the mouth: the copy goes, nothing is used.
    printf 'drag %s %s %s 0.5\t=\tok\n' "$slot" "$half_dx" "$half_dy"
    printf 'get MainMenuScript.TempItem\t.\tnull\n'
    printf 'pref Apple\t.\t2\n'
    printf 'get MainMenuScript.HealthCareImage\tfill\t0.0\n'
    printf 'log\tcount\t["apple...hello", 0]\n'

    # The drag onto the mouth feeds the foal.
    printf 'drag %s %s %s 1\t=\tok\n' "$slot" "$dx" "$dy"
    printf 'get MainMenuScript.HealthCareImage\tfill\t0.25\n'
    printf 'pref HealthAmount\t.\t0.25\n'
    printf 'pref ABtn\t.\t0\n'
    printf 'get MainMenuScript.careBarText\ttext\t"Care 25 / 100"\n'
    for c in "${covers[@]}"; do printf 'get %s\tactive\tfalse\n' "$c"; done
    printf 'pref Apple\t.\t1\n'
    printf 'pref firstTimeFood\t.\t1\n'
    printf 'get MainMenuScript.AppleCountText\ttext\t"1"\n'
    printf 'get /Yard/Foal\tanimator.Food\ttrue\n'
    printf 'log\tcount\t["apple...hello", 1]\n'
    printf 'get MainMenuScript.TempItem\t.\tnull\n'
    printf 'frames 60\t=\tok\n'
    printf 'get /Yard/Foal\tanimator.Food\tfalse\n'

    # The last apple, then none: a press on an empty button brings nothing up.
    printf 'drag %s %s %s 1\t=\tok\n' "$slot" "$dx" "$dy"
    printf 'pref Apple\t.\t0\n'
    printf 'get MainMenuScript.HealthCareImage\tfill\t0.5\n'
    printf 'log\tcount\t["apple...hello", 1]\n'
    printf 'drag %s %s %s 1\t=\tok\n' "$slot" "$dx" "$dy"
    printf 'pref Apple\t.\t0\n'
    printf 'get MainMenuScript.HealthCareImage\tfill\t0.5\n'
    printf 'log\tcount\t["heloo....aoun", 0]\n'

    # Not enough coins: the dialog says so and nothing is bought; a key that is no food is never sold.
    printf 'setpref Cash int 99\t=\tok\n'
    printf 'call MainMenuScript.BuyFood\t=\tok\n'
    printf 'get MainMenuScript.shopDialogue\tactive\ttrue\n'
    printf 'pref Cash\t.\t99\n'
    printf 'pref Apple\t.\t0\n'
    printf 'setpref Cash int 500\t=\tok\n'
    printf 'call MainMenuScript.foodBtn "Diamond"\t=\tok\n'
    printf 'call MainMenuScript.BuyFood\t=\tok\n'
    printf 'pref Cash\t.\t500\n'
    printf 'pref Diamond\t.\tnull\n'

    # The next life of the care scene starts from what was stored: no free apple once one was eaten.
    printf 'load 0\t=\tok\n'
    printf 'frames 1\t=\tok\n'
    printf 'get MainMenuScript.HealthCareImage\tfill\t0.5\n'
    printf 'get MainMenuScript.careBarText\ttext\t"Care 50 / 100"\n'
    printf 'pref Apple\t.\t0\n'
    printf 'get MainMenuScript.AppleCountText\ttext\t"0"\n'
    for c in "${covers[@]}"; do printf 'get %s\tactive\tfalse\n' "$c"; done
} >"$work/feed.rows"
play feed

exit $failed
