#pragma once
// What the card of an interstitial or rewarded ad says while it is up: its heading, the countdown and the
// close control's label, and how far its bar has run.
#include <string>

#include "platform/ads/ad_card.hpp"

namespace yearling {

struct AdCardLook {
    std::string heading;
    std::string countdown;   // "You can close this in 4 s", "Reward in 7 s", or what is done
    std::string close_label; // the close control; empty while it cannot be pressed
    float progress = 0.0f;   // 0..1 of the wait or the video
};

AdCardLook ad_card_look(const AdCard& card);

} // namespace yearling
