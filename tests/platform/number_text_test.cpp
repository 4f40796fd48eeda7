/*
 * Checks the text that number_text gives for integers, floats and doubles. Tables fix the exact
 * text for limits, fractions, infinities and NaN, and a run over random bit patterns then checks
 * that finite values survive the trip to text and back. The argument's type decides the result: a
 * float gets the digits that tell it from other floats, a double those that tell it from other
 * doubles.
 */
#include "platform/core/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace yearling {
namespace {

// The type of value selects how number_text treats it, so each table names its type and the
// literals are converted to it before the call.
template <typename T> struct TextCase {
    T value;
    const char* text;
};

TEST(NumberText, WholeNumbersArePlainDecimal) {
    // The minimum has no positive counterpart in the same type: 2147483648 is one more than the
    // maximum, so negating first would overflow.
    const TextCase<int> ints[] = {
        {0, "0"},
        {100, "100"},
        {-3, "-3"},
        {std::numeric_limits<int>::max(), "2147483647"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(number_text(c.value), c.text);
    }
    const TextCase<std::int64_t> longs[] = {
        {0, "0"},
        {1040, "1040"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : longs) {
        EXPECT_EQ(number_text(c.value), c.text);
    }
}

TEST(NumberText, FloatsUseTheShortestFloatText) {
    // One third needs eight digits to be told from its neighbouring floats. 16777216 is 2 to the
    // 24th and is written out without an exponent. NaN loses its sign, while infinity keeps it.
    const TextCase<float> cases[] = {
        {100.0f, "100"},
        {87.5f, "87.5"},
        {1040.0f, "1040"},
        {0.25f, "0.25"},
        {0.1f, "0.1"}, // as a double this would be 0.10000000149011612
        {-0.5f, "-0.5"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.value), c.text) << "expected " << c.text;
    }
}

TEST(NumberText, DoublesUseTheShortestDoubleText) {
    // The sum of 0.1 and 0.2 is not the double nearest 0.3, so it needs 17 significant digits; one
    // third needs only 16.
    const TextCase<double> cases[] = {
        {100.0, "100"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.value), c.text) << "expected " << c.text;
    }
}

// Any finite value, drawn from its bit pattern, must read back exactly and never end in ".0".
TEST(NumberText, FiniteValuesReadBackExactly) {
    // A fixed seed gives the same patterns on every run, so a failure can be repeated.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        // The cast keeps the low 32 bits of the draw, enough for one float.
        const auto pattern = static_cast<std::uint32_t>(bits());
        float as_float = 0;
        // Copying the bytes reinterprets the bits; a cast would convert the number instead.
        std::memcpy(&as_float, &pattern, sizeof as_float);
        const std::uint64_t wide_pattern = bits();
        double as_double = 0;
        std::memcpy(&as_double, &wide_pattern, sizeof as_double);

        // Random patterns include infinities and NaN, and a NaN would fail the equality below
        // because it never equals itself.
        if (std::isfinite(as_float)) {
            const std::string text = number_text(as_float);
            // Parsed straight to float, since going through double would round twice.
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), as_float) << text;
            EXPECT_FALSE(text.ends_with(".0")) << text;
        }
        if (std::isfinite(as_double)) {
            const std::string text = number_text(as_double);
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), as_double) << text;
            EXPECT_FALSE(text.ends_with(".0")) << text;
        }
    }
}

} // namespace
} // namespace yearling
