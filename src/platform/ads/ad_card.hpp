#pragma once
// The kinds of ad, and the card a front end draws for the interstitial or rewarded ad now showing.
#include <string>
#include <string_view>

namespace yearling {

enum class AdKind { Banner, Interstitial, Rewarded };

std::string_view to_text(AdKind kind); // "banner", "interstitial", "rewarded"; throws on a bad value

struct AdCard {
    AdKind kind = AdKind::Interstitial;
    std::string title;
    double seconds_shown = 0.0;  // real time since it appeared
    double length_seconds = 0.0; // interstitial: the wait before it can be closed; rewarded: the video
    bool can_close = false;      // interstitial: once the wait is over; rewarded: always (early forfeits)
};

} // namespace yearling
