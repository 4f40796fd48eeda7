#include "platform/core/number_text.hpp"

#include <cmath>

#include <fmt/format.h>

namespace yearling {

namespace {

// fmt writes "nan", "-nan" and "inf"; the texts the game shows and stores are these.
template <typename Real> std::string real_text(Real value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    // "{}" is the shortest text that reads back as the same value of this exact type, so a float is
    // never widened to double first (0.1f stays "0.1"), and whole values carry no ".0".
    return fmt::format("{}", value);
}

} // namespace

std::string number_text(std::int64_t value) {
    return fmt::format("{}", value);
}

std::string number_text(int value) {
    return fmt::format("{}", value);
}

std::string number_text(float value) {
    return real_text(value);
}

std::string number_text(double value) {
    return real_text(value);
}

} // namespace yearling
