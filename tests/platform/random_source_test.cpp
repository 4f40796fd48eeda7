/*
 * Checks which values the seeded random source may return, how they spread and that a seed repeats
 * them. Integer ranges leave out their upper bound while float ranges include both ends, and a
 * range whose upper bound lies below its minimum gives the minimum. Each test builds its own
 * source from a fixed seed, so its draws do not depend on the other tests and a failure comes back
 * on the next run.
 */
#include "platform/services/random_source.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace yearling {
namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(SeededRandomInts, StayBelowTheUpperBoundAndReachBothEnds) {
    struct Case {
        int min;
        int max_exclusive;
    };
    // Besides plain ranges these hold a single value (7 to 8 gives only 7), a range wholly below
    // zero and the two ends of int, where careless arithmetic on the bounds would wrap.
    const Case cases[] = {{0, 10}, {-5, 5}, {7, 8}, {-3, -1}, {kIntMin, kIntMin + 3}, {kIntMax - 3, kIntMax}};
    SeededRandom random(1);
    for (const Case& c : cases) {
        bool saw_min = false;
        bool saw_last = false;
        // The widest case has ten values, so an even source misses a given one in 2000 draws with
        // a chance of about 1 in 10^91.
        for (int i = 0; i < 2000; ++i) {
            const int value = random.range(c.min, c.max_exclusive);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max_exclusive;
            ASSERT_LT(value, c.max_exclusive) << c.min << ".." << c.max_exclusive;
            saw_min = saw_min || value == c.min;
            // The bound itself is excluded, so the last value is one below it. For {7, 8} that is
            // also the minimum, and one draw sets both flags.
            saw_last = saw_last || value == c.max_exclusive - 1;
        }
        EXPECT_TRUE(saw_min) << c.min << ".." << c.max_exclusive;
        EXPECT_TRUE(saw_last) << c.min << ".." << c.max_exclusive;
    }
}

TEST(SeededRandomInts, WidestRangeDoesNotOverflow) {
    SeededRandom random(2);
    bool saw_negative = false;
    bool saw_positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width, 2^32 - 1, does not fit in an int, so it cannot be had by subtracting the
        // bounds as ints. No lower check is needed, as no int lies below kIntMin.
        const int value = random.range(kIntMin, kIntMax);
        ASSERT_LT(value, kIntMax);
        saw_negative = saw_negative || value < 0;
        saw_positive = saw_positive || value > 0;
    }
    EXPECT_TRUE(saw_negative);
    EXPECT_TRUE(saw_positive);
}

TEST(SeededRandomInts, SpreadsEvenlyOverTheRange) {
    constexpr int kBuckets = 10;
    constexpr int kDraws = 100000;
    SeededRandom random(3);
    std::vector<int> counts(kBuckets, 0);
    for (int i = 0; i < kDraws; ++i) {
        // The draw is used as an index unchecked, which relies on range(0, 10) staying within 0 to
        // 9.
        ++counts[static_cast<std::size_t>(random.range(0, kBuckets))];
    }
    // About 95 draws of spread per bucket; 10% either way only fails on real bias.
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        // 100000 draws over 10 buckets make 10000 expected in each, and the tolerance is 1000.
        EXPECT_NEAR(counts[static_cast<std::size_t>(bucket)], kDraws / kBuckets, kDraws / kBuckets / 10)
            << bucket;
    }
}

TEST(SeededRandom, EmptyRangesGiveTheMinimum) {
    struct IntCase {
        int min;
        int max;
    };
    struct FloatCase {
        float min;
        float max;
    };
    SeededRandom random(4);
    // Equal int bounds count as empty, because the upper one is excluded. For kIntMax to kIntMin
    // even the difference overflows an int, so emptiness has to come from comparing the bounds.
    for (const IntCase& c : {IntCase{5, 5}, IntCase{5, 3}, IntCase{kIntMax, kIntMin}, IntCase{0, -1}}) {
        EXPECT_EQ(random.range(c.min, c.max), c.min) << c.min << ".." << c.max;
    }
    for (const FloatCase& c : {FloatCase{2.0f, 1.0f}, FloatCase{0.5f, -kFloatMax}}) {
        EXPECT_EQ(random.range(c.min, c.max), c.min) << c.min << ".." << c.max;
    }
}

TEST(SeededRandomFloats, IncludeBothEnds) {
    SeededRandom random(5);
    // A one-point range is not empty: both ends are the same value.
    EXPECT_EQ(random.range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(random.range(-2.5f, -2.5f), -2.5f);

    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {
        {1.0f, std::nextafter(1.0f, 2.0f)}, // two neighbouring floats: each end must come up
        {-1.0f, std::nextafter(-1.0f, 0.0f)},
        {0.0f, std::numeric_limits<float>::denorm_min()},
    };
    for (const Case& c : cases) {
        bool saw_min = false;
        bool saw_max = false;
        for (int i = 0; i < 200; ++i) {
            const float value = random.range(c.min, c.max);
            // No float lies between the two ends, so each draw must be exactly one of them; this
            // catches rounding that leaves the range.
            ASSERT_TRUE(value == c.min || value == c.max) << value;
            saw_min = saw_min || value == c.min;
            saw_max = saw_max || value == c.max;
        }
        EXPECT_TRUE(saw_min) << c.min;
        EXPECT_TRUE(saw_max) << c.max;
    }
}

TEST(SeededRandomFloats, StayInsideTheRange) {
    struct Case {
        float min;
        float max;
    };
    // From -kFloatMax to kFloatMax the width is twice the largest float and would be infinite in
    // float arithmetic, hence the finiteness check on each draw.
    const Case cases[] = {
        {-1.0f, 1.0f}, {100.0f, 100.5f}, {-kFloatMax, kFloatMax}, {0.0f, kFloatMax}, {1e-30f, 1e30f}};
    SeededRandom random(6);
    for (const Case& c : cases) {
        // A double, since 5000 draws near kFloatMax would overflow a float sum.
        double sum = 0;
        constexpr int kDraws = 5000;
        for (int i = 0; i < kDraws; ++i) {
            const float value = random.range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(value)) << c.min << ".." << c.max;
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            sum += static_cast<double>(value);
        }
        // The mean lands near the middle; a source stuck near one end would not.
        const double middle = (static_cast<double>(c.min) + static_cast<double>(c.max)) / 2;
        const double width = static_cast<double>(c.max) - static_cast<double>(c.min);
        // The mean of 5000 even draws strays by about 0.4% of the width, so 5% leaves ample room.
        // For -1 to 1 it must lie within 0.1 of zero.
        EXPECT_NEAR(sum / kDraws, middle, width * 0.05) << c.min << ".." << c.max;
    }
}

// Alternates int and float draws, 100 values in all, so that a comparison covers both kinds and
// their order. Ints below 1000 and floats are exact as doubles, so whole sequences can be compared
// with ==.
std::vector<double> mixed_draws(RandomSource& random) {
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(random.range(0, 1000));
        draws.push_back(static_cast<double>(random.range(0.0f, 1.0f)));
    }
    return draws;
}

TEST(SeededRandom, SeedRepeatsTheSequence) {
    SeededRandom random(42);
    const std::vector<double> first = mixed_draws(random);
    EXPECT_NE(mixed_draws(random), first); // the sequence moves on between calls

    // The source is 200 draws on by now, so a match means that seeding discards all earlier
    // progress.
    random.seed(42);
    EXPECT_EQ(mixed_draws(random), first);

    // Seeding through the constructor and through seed() must give the same sequence.
    SeededRandom fresh(42);
    EXPECT_EQ(mixed_draws(fresh), first);

    random.seed(43);
    EXPECT_NE(mixed_draws(random), first);
}

} // namespace
} // namespace yearling
