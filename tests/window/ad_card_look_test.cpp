// What an ad card says as it runs: the wait counted down in whole seconds, the close control only once it
// may be pressed, a rewarded video that can be skipped for nothing.
#include <gtest/gtest.h>

#include "app/window/core/ad_card_look.hpp"

namespace yearling {
namespace {

TEST(AdCardLook, CountsDownAndOffersCloseOnlyWhenItWorks) {
    struct Case {
        AdCard card;
        const char* countdown;
        const char* close;
        float progress;
    };
    const Case cases[] = {
        {{AdKind::Interstitial, "", 0.0, 5.0, false}, "You can close this in 5 s", "", 0.0f},
        {{AdKind::Interstitial, "", 4.2, 5.0, false}, "You can close this in 1 s", "", 0.84f},
        {{AdKind::Interstitial, "", 5.0, 5.0, true}, "", "Close", 1.0f},
        {{AdKind::Rewarded, "", 2.5, 10.0, true}, "Reward in 8 s", "Skip (no reward)", 0.25f},
        {{AdKind::Rewarded, "", 12.0, 10.0, true}, "Reward earned", "Close", 1.0f},
        {{AdKind::Interstitial, "", 1.0, 0.0, true}, "", "Close", 1.0f}, // no wait at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        const AdCardLook look = ad_card_look(c.card);
        EXPECT_EQ(look.countdown, c.countdown);
        EXPECT_EQ(look.close_label, c.close);
        EXPECT_NEAR(look.progress, c.progress, 1e-6f);
        EXPECT_FALSE(look.heading.empty());
    }
}

} // namespace
} // namespace yearling
