/*
 * Checks the conversion of time to ticks, the clock that gives local time, the text form of ticks
 * and the milliseconds between a stored stamp and now. A tick is 100 nanoseconds, ten million to
 * the second, counted from the start of year 1 in an unsigned 64-bit number. The arithmetic wraps
 * modulo 2^64 instead of clamping, and several cases pin that down. Real clock readings cannot be
 * known beforehand, so those tests take one reading before and one after and expect the result to
 * lie between them.
 */
#include "platform/services/local_clock.hpp"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace yearling {
namespace {

constexpr std::uint64_t kMaxTicks = std::numeric_limits<std::uint64_t>::max();
// 946,684,800 Unix seconds times 10,000,000 is 9,466,848,000,000,000 ticks, which added to
// kTicksAtUnixEpoch gives this number.
constexpr std::uint64_t kYear2000 = 630'822'816'000'000'000ULL; // 2000-01-01 00:00
constexpr std::int64_t kHour = 3600;

TEST(TicksFromUnix, MatchesKnownDates) {
    struct Case {
        const char* what;
        std::int64_t seconds;
        std::int64_t nanoseconds;
        std::int64_t offset_seconds;
        std::uint64_t ticks;
    };
    // The offset is added to the UTC time, so UTC+3 yields a larger count. 123,456,789 ns is
    // 1,234,567.89 ticks and is cut to 1,234,567, not rounded. The year 1 row needs negative
    // seconds that cancel the epoch constant exactly, giving 0.
    const Case cases[] = {
        {"unix epoch", 0, 0, 0, kTicksAtUnixEpoch},
        {"2000-01-01 UTC", 946'684'800, 0, 0, kYear2000},
        {"2000-01-01 UTC seen at UTC+3", 946'684'800, 0, 3 * kHour, kYear2000 + 3 * kHour * kTicksPerSecond},
        {"2000-01-01 UTC seen at UTC-5:30", 946'684'800, 0, -(5 * kHour + 1800),
         kYear2000 - (5 * kHour + 1800) * kTicksPerSecond},
        {"sub-tick nanoseconds are dropped", 946'684'800, 123'456'789, 0, kYear2000 + 1'234'567},
        {"0001-01-01, the first tick", -62'135'596'800, 0, 0, 0},
        {"9999-12-31 23:59:59.9999999", 253'402'300'799, 999'999'999, 0, 3'155'378'975'999'999'999ULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ticks_from_unix(c.seconds, c.nanoseconds, c.offset_seconds), c.ticks) << c.what;
    }
}

// Sets TZ for one test and puts the old value back.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // Copied into a string because the pointer from getenv may not survive the setenv
            // below.
            old_ = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so local time conversions use the new zone.
        tzset();
    }
    ~ZoneOverride() {
        // An unset TZ differs from an empty one, so if there was no old value the variable is
        // removed, not set to "".
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore TZ a second time when it is destroyed.
    ZoneOverride(const ZoneOverride&) = delete;
    ZoneOverride& operator=(const ZoneOverride&) = delete;

private:
    std::optional<std::string> old_;
};

// Computes the expected local ticks from the system clock without using the class under test. A
// negative offset becomes a huge unsigned number, but the sum still comes out right modulo 2^64:
// -3600 s ends up subtracting 36,000,000,000 ticks.
std::uint64_t system_ticks_at_offset(std::int64_t offset_seconds) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto since_epoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return kTicksAtUnixEpoch + static_cast<std::uint64_t>(since_epoch.count()) +
           static_cast<std::uint64_t>(offset_seconds) * kTicksPerSecond;
}

TEST(SystemLocalClock, ReadsTheSystemClockInLocalTime) {
    struct Case {
        const char* zone; // POSIX zone rule: the sign is west of Greenwich
        std::int64_t offset_seconds;
    };
    // Both signs are covered, and the half hour catches an offset handled in whole hours.
    const Case cases[] = {{"UTC0", 0}, {"<+03>-3", 3 * kHour}, {"<-0530>5:30", -(5 * kHour + 1800)}};
    for (const Case& c : cases) {
        ZoneOverride zone(c.zone);
        SystemLocalClock clock;
        // The clock runs on between calls, so the reading is held between two others, with
        // equality allowed for calls within one tick.
        const std::uint64_t before = system_ticks_at_offset(c.offset_seconds);
        const std::uint64_t now = clock.now_ticks();
        const std::uint64_t after = system_ticks_at_offset(c.offset_seconds);
        EXPECT_GE(now, before) << c.zone;
        EXPECT_LE(now, after) << c.zone;
    }
}

TEST(SystemLocalClock, FixedClockStandsStillUntilMadeReal) {
    SystemLocalClock clock;
    EXPECT_FALSE(clock.is_fixed());
    clock.fix(5);
    EXPECT_TRUE(clock.is_fixed());
    EXPECT_EQ(clock.now_ticks(), 5u);
    EXPECT_EQ(clock.now_ticks(), 5u);

    clock.use_real();
    EXPECT_FALSE(clock.is_fixed());
    // A second clock that is never fixed serves as the yardstick for real time.
    SystemLocalClock reference;
    const std::uint64_t before = reference.now_ticks();
    const std::uint64_t now = clock.now_ticks();
    EXPECT_GE(now, before);
    EXPECT_LE(now, reference.now_ticks());
}

TEST(SystemLocalClock, AdvanceMovesAFixedClockByRoundedTicks) {
    constexpr std::uint64_t kStart = kYear2000;
    struct Case {
        const char* what;
        std::uint64_t start;
        double seconds;
        std::uint64_t expected;
    };
    // Seconds are multiplied by 10,000,000 and rounded to the nearest tick: 1.74e-7 s is 1.74
    // ticks and moves by 2, while 1.26 moves by 1. One second back from 0 is 2^64 - 10,000,000,
    // written here as kMaxTicks - kTicksPerSecond + 1 because 2^64 itself does not fit.
    const Case cases[] = {
        {"forward", kStart, 1.5, kStart + 15'000'000},
        {"back", kStart, -2.0, kStart - 20'000'000},
        {"nothing", kStart, 0.0, kStart},
        {"1.26 ticks round down", kStart, 1.26e-7, kStart + 1},
        {"1.74 ticks round up", kStart, 1.74e-7, kStart + 2},
        {"-1.74 ticks round away from zero", kStart, -1.74e-7, kStart - 2},
        {"back past the first tick wraps", 0, -1.0, kMaxTicks - kTicksPerSecond + 1},
        {"forward past the last tick wraps", kMaxTicks, 1e-7, 0},
        // 1e13 s is 1e20 ticks, more than 64 bits hold: the move is taken modulo 2^64 (1e20 - 5 * 2^64).
        {"move beyond 64 bits", kStart, 1e13, kStart + 7'766'279'631'452'241'920ULL},
        {"not a number leaves it", kStart, std::numeric_limits<double>::quiet_NaN(), kStart},
    };
    for (const Case& c : cases) {
        SystemLocalClock clock;
        clock.fix(c.start);
        clock.advance_seconds(c.seconds);
        EXPECT_TRUE(clock.is_fixed()) << c.what;
        EXPECT_EQ(clock.now_ticks(), c.expected) << c.what;
    }
}

// Advancing a real clock turns it into a fixed one at the current time plus the move. The first
// result can only be bracketed; once the clock stands still, the second advance is exact.
TEST(SystemLocalClock, AdvanceFixesARealClockAtNowFirst) {
    SystemLocalClock reference;
    SystemLocalClock clock;
    const std::uint64_t before = reference.now_ticks();
    clock.advance_seconds(60.0);
    const std::uint64_t after = reference.now_ticks();
    // Stops the test if the clock still runs, as the exact comparison at the end would then mean
    // nothing.
    ASSERT_TRUE(clock.is_fixed());
    const std::uint64_t moved = clock.now_ticks();
    EXPECT_GE(moved, before + 60 * kTicksPerSecond);
    EXPECT_LE(moved, after + 60 * kTicksPerSecond);
    clock.advance_seconds(1.0);
    EXPECT_EQ(clock.now_ticks(), moved + kTicksPerSecond);
}

TEST(TickText, ParsesOnlyPlainDecimalThatFits) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    // Leading zeros are accepted, but signs, spaces, prefixes, fractions and exponents are not,
    // and neither is empty text. A number too large for 64 bits gives no value instead of
    // wrapping, unlike the arithmetic on ticks.
    const Case cases[] = {
        {"0", 0},
        {"123", 123},
        {"007", 7},
        {"630822816000000000", kYear2000},
        {"18446744073709551615", kMaxTicks},
        {"", std::nullopt},
        {"18446744073709551616", std::nullopt}, // one past the largest
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"\xd9\xa1", std::nullopt}, // ARABIC-INDIC DIGIT ONE, a digit but not an ASCII one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_tick_text(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(TickText, WritesDecimalThatReadsBack) {
    // Includes both ends of the range and a single digit, where a hand-written conversion is most
    // likely to slip.
    for (const std::uint64_t ticks : {std::uint64_t{0}, std::uint64_t{9}, kYear2000, kMaxTicks}) {
        const std::string text = tick_text(ticks);
        EXPECT_EQ(parse_tick_text(text), ticks) << text;
    }
    EXPECT_EQ(tick_text(kMaxTicks), "18446744073709551615");
    EXPECT_EQ(tick_text(kYear2000), "630822816000000000");
}

// The difference is taken unsigned and then divided by 10,000 ticks per millisecond, dropping the
// rest: 25,000 ticks are 2.5 ms and give 2. A stamp later than now wraps to an enormous time
// instead of a negative one: stored 20,000,000 against 10,000,000 gives (2^64 - 10,000,000) /
// 10,000. Text that does not parse counts as 0, so 50,000 ticks give 5 ms.
TEST(ElapsedMilliseconds, CountsWholeMillisecondsWithUnsignedWrap) {
    struct Case {
        const char* what;
        std::string stored;
        std::uint64_t now;
        float expected;
    };
    const Case cases[] = {
        {"same instant", tick_text(kYear2000), kYear2000, 0.0f},
        {"2.5 ms is 2 whole ms", tick_text(kYear2000), kYear2000 + 25'000, 2.0f},
        {"one minute", tick_text(kYear2000), kYear2000 + 60 * kTicksPerSecond, 60'000.0f},
        {"from zero", "0", kYear2000, static_cast<float>(kYear2000 / 10'000)},
        {"clock set back one tick", tick_text(kYear2000), kYear2000 - 1,
         static_cast<float>(kMaxTicks / 10'000)},
        {"clock set back a second", "20000000", 10'000'000,
         static_cast<float>((kMaxTicks - 10'000'000 + 1) / 10'000)},
        {"not a number reads as 0", "soon", 50'000, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elapsed_milliseconds(c.stored, c.now), c.expected) << c.what;
    }
}

TEST(ElapsedMilliseconds, LogsOneLineForAStampThatIsNotANumber) {
    struct Case {
        const char* stored;
        const char* line; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"123", nullptr},
        {"abc", "tick stamp \"abc\" is not a decimal number; read as 0"},
        {"", "tick stamp \"\" is not a decimal number; read as 0"},
        {"-5", "tick stamp \"-5\" is not a decimal number; read as 0"},
        {"18446744073709551616", "tick stamp \"18446744073709551616\" is not a decimal number; read as 0"},
    };
    for (const Case& c : cases) {
        // A new log for each case, so the whole list of lines can be compared and an extra line
        // would fail the test.
        Log log;
        const float logged = elapsed_milliseconds(c.stored, kYear2000, &log);
        const std::vector<std::string> expected =
            c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{};
        EXPECT_EQ(log.lines(), expected) << '"' << c.stored << '"';
        // Without a log the result is the same, just unreported.
        EXPECT_EQ(elapsed_milliseconds(c.stored, kYear2000), logged) << '"' << c.stored << '"';
    }
}

} // namespace
} // namespace yearling
