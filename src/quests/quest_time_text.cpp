#include "quests/quest_time_text.hpp"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace yearling {

std::string time_left_text(float seconds) {
    // A scene may give any day length; keep the whole-number conversions inside their range.
    // Double holds every step exactly for the float it starts from.
    constexpr double kLongest = 3.2e10;
    const double s = std::isnan(seconds) || seconds < 0.0f ? 0.0 : std::fmin(seconds, kLongest);
    const std::int64_t hours = static_cast<std::int64_t>(s) / 3600;
    const double rest = s - static_cast<double>(hours * 3600);
    const std::int64_t minutes = static_cast<std::int64_t>(rest) / 60;
    const double secs = std::fmod(rest, 60.0);
    return fmt::format("{}:{:02}:{:02}", hours, minutes, std::lround(secs));
}

} // namespace yearling
