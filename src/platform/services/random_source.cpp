#include "platform/services/random_source.hpp"

#include <cmath>

namespace yearling {

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

int SeededRandom::range(int min_inclusive, int max_exclusive) {
    if (max_exclusive <= min_inclusive) {
        return min_inclusive;
    }
    std::uniform_int_distribution<int> pick(min_inclusive, max_exclusive - 1);
    return pick(engine_);
}

float SeededRandom::range(float min_inclusive, float max_inclusive) {
    // Negated so that a NaN bound also counts as an empty range.
    if (!(max_inclusive > min_inclusive)) {
        return min_inclusive;
    }
    // 53 random bits over 2^53 - 1 steps: a fraction in [0, 1] with both ends reachable.
    constexpr double kSteps = 9007199254740991.0;
    const double fraction = static_cast<double>(engine_() >> 11) / kSteps;
    // In double so that wide ranges (max - min beyond FLT_MAX) do not overflow; lerp is exact at both
    // ends and monotonic, and rounding to the nearest float cannot leave [min, max].
    const double value =
        std::lerp(static_cast<double>(min_inclusive), static_cast<double>(max_inclusive), fraction);
    return static_cast<float>(value);
}

void SeededRandom::seed(std::uint64_t seed) {
    engine_.seed(seed);
}

} // namespace yearling
