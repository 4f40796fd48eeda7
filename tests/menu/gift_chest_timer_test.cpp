// The gift chest's clock: when the period is over, and what the countdown label reads on the way.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "menu/gift_chest_timer.hpp"
#include "platform/services/local_clock.hpp"

namespace yearling::testing {
namespace {

constexpr std::uint64_t kOpened = 638'000'000'000'000'000ULL;
constexpr std::uint64_t kMs = kTicksPerSecond / 1000;
constexpr std::uint64_t kSecond = kTicksPerSecond;
constexpr std::uint64_t kDay = 86'400 * kSecond;

// One reading of the clock against a chest opened at kOpened. For a ready chest the label is not
// compared, so those rows leave it empty.
struct ClockCase {
    const char* what;
    std::uint64_t now;
    float minutes;
    bool ready;
    const char* label; // the countdown, when not ready
};

TEST(GiftChestTimer, ReadinessAndCountdownAlongTheDay) {
    // Elapsed time counts in whole milliseconds: one tick short of kDay + kMs still counts as
    // exactly a day, so zero is left and the chest stays closed. In the 90-minute row 4,800
    // seconds are left; the whole hour drops out and 1,200 remain, shown as 20:00.
    const ClockCase cases[] = {
        {"the moment of opening: a whole day left", kOpened, 1440.0f, false, "00:00"},
        {"a frame later the seconds round up to 60", kOpened + 16 * kMs, 1440.0f, false, "59:60"},
        {"a second on", kOpened + 1 * kSecond + 16 * kMs, 1440.0f, false, "59:59"},
        {"two seconds on", kOpened + 2 * kSecond + 16 * kMs, 1440.0f, false, "59:58"},
        {"23:59:30.4 left shows no hours", kOpened + 29 * kSecond + 600 * kMs, 1440.0f, false, "59:30"},
        {"exactly 23 hours left", kOpened + 3600 * kSecond, 1440.0f, false, "00:00"},
        {"then the next hour starts at 59:60", kOpened + 3600 * kSecond + 500 * kMs, 1440.0f, false, "59:60"},
        {"one second before the end", kOpened + kDay - kSecond, 1440.0f, false, "00:01"},
        {"exactly one period: not yet (strictly below zero)", kOpened + kDay, 1440.0f, false, "00:00"},
        {"a millisecond later", kOpened + kDay + kMs, 1440.0f, true, ""},
        {"less than a millisecond later still counts as none", kOpened + kDay + kMs - 1, 1440.0f, false,
         "00:00"},
        {"a week later", kOpened + 7 * kDay, 1440.0f, true, ""},
        {"the clock set back before the opening", kOpened - kSecond, 1440.0f, true, ""},
        {"the clock set back by a tick", kOpened - 1, 1440.0f, true, ""},
        {"a scene period of one minute, half over", kOpened + 30 * kSecond, 1.0f, false, "00:30"},
        {"a scene period of 90 minutes, ten minutes in", kOpened + 600 * kSecond, 90.0f, false, "20:00"},
        {"a fractional period: 0.5 minutes", kOpened + 30 * kSecond + kMs, 0.5f, true, ""},
        {"a period of 0 is over a millisecond after opening", kOpened + kMs, 0.0f, true, ""},
        {"a period of 0 is not over at the opening itself", kOpened, 0.0f, false, "00:00"},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The seconds left feed both other functions: below zero means ready, and zero or more
        // goes on to the countdown text.
        const double left = chest_seconds_left(c.now, kOpened, c.minutes);
        EXPECT_EQ(chest_ready(left), c.ready) << left;
        if (!c.ready) {
            EXPECT_EQ(chest_countdown_text(left), c.label) << left;
        }
    }
}

TEST(GiftChestTimer, AFreshProfileIsReadyAtOnce) {
    // "LastChestOpen1" defaults to "0": anything after the start of year 1 is long past a day.
    EXPECT_TRUE(chest_ready(chest_seconds_left(kOpened, 0, 1440.0f)));
    // A stamp of 0 gets no special treatment: the same limit applies, closed at exactly one day
    // and open a millisecond later.
    EXPECT_TRUE(chest_ready(chest_seconds_left(kDay + kMs, 0, 1440.0f)));
    EXPECT_FALSE(chest_ready(chest_seconds_left(kDay, 0, 1440.0f)));
}

TEST(GiftChestTimer, ABrokenPeriodReadsAsOneDay) {
    // NaN compares false with everything, so a plain test for a negative period would let it
    // through; the infinities would give a wait without end or one already over.
    const float broken[] = {-1.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const float minutes : broken) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(chest_period_minutes(minutes), 1440.0f);
        EXPECT_FALSE(chest_ready(chest_seconds_left(kOpened + kDay, kOpened, minutes)));
        EXPECT_TRUE(chest_ready(chest_seconds_left(kOpened + kDay + kMs, kOpened, minutes)));
    }
    // Zero is a valid period and is kept as it is; only negative and non-finite values fall back
    // to 1440.
    EXPECT_EQ(chest_period_minutes(0.0f), 0.0f);
    EXPECT_EQ(chest_period_minutes(2.5f), 2.5f);
}

TEST(GiftChestTimer, TheLabelStaysTwoFieldsForAnyWait) {
    // A scene may set a period of years; the label still shows minutes and seconds within the hour.
    const double lefts[] = {0.0, 0.4, 0.5, 59.5, 3599.6, 1e9 + 0.25, 3.0e12};
    // Paired with lefts by index, so both arrays must keep the same length. Halves round up: 0.5
    // gives 00:01 and 59.5 gives 00:60, with no carry into the minutes. For 3.0e12 the rest after
    // whole hours is 1,200 seconds, hence 20:00.
    const char* labels[] = {"00:00", "00:00", "00:01", "00:60", "59:60", "46:40", "20:00"};
    for (std::size_t i = 0; i < std::size(lefts); ++i)
        EXPECT_EQ(chest_countdown_text(lefts[i]), labels[i]) << lefts[i];
}

} // namespace
} // namespace yearling::testing
