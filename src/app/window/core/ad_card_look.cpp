/*
 * Works out what an ad's card shows from the ad's kind, title and times, with no drawing and no
 * state of its own. Both kinds share the bar and the count of whole seconds; they differ in
 * wording and in when the close label appears.
 */
#include "app/window/core/ad_card_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/number_text.hpp"

namespace yearling {

namespace {
// Whole seconds still to wait, counted up so that "1 s" shows until the wait is over.
int seconds_left(const AdCard& card) {
    // With a length of 30 s and 22.5 s shown, 7.5 s are left and the result is 8.
    const double left = card.length_seconds - card.seconds_shown;
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}
} // namespace

AdCardLook ad_card_look(const AdCard& card) {
    AdCardLook look;
    // A length of zero or less counts as finished and is not divided by.
    look.progress = card.length_seconds > 0.0
                        ? static_cast<float>(std::clamp(card.seconds_shown / card.length_seconds, 0.0, 1.0))
                        : 1.0f;
    const int left = seconds_left(card);
    if (card.kind == AdKind::Rewarded) {
        look.heading = card.title.empty() ? "Rewarded video" : card.title;
        look.countdown = left > 0 ? "Reward in " + number_text(left) + " s" : "Reward earned";
        look.close_label = left > 0 ? "Skip (no reward)" : "Close";
    } else {
        look.heading = card.title.empty() ? "Advertisement" : card.title;
        look.countdown = left > 0 ? "You can close this in " + number_text(left) + " s" : "";
        // This label follows can_close, not the countdown.
        look.close_label = card.can_close ? "Close" : "";
    }
    return look;
}

} // namespace yearling
