/*
 * Two tick stamps and a period in minutes become seconds left, and those become the label's text;
 * no state is kept between calls.
 */
#include "menu/gift_chest_timer.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/services/local_clock.hpp"

namespace yearling {

float chest_period_minutes(float minutes) {
    return std::isfinite(minutes) && minutes >= 0.0f ? minutes : kDefaultChestMinutes;
}

double chest_seconds_left(std::uint64_t now_ticks, std::uint64_t last_open_ticks, float period_minutes) {
    constexpr std::uint64_t kTicksPerMillisecond = kTicksPerSecond / 1000;
    const std::uint64_t elapsed_ms = (now_ticks - last_open_ticks) / kTicksPerMillisecond;
    const double period_ms = static_cast<double>(chest_period_minutes(period_minutes)) * 60000.0;
    // A period of 1 minute with 15,250 ms gone leaves (60000 - 15250) / 1000 = 44.75 s.
    return (period_ms - static_cast<double>(elapsed_ms)) / 1000.0;
}

std::string chest_countdown_text(double seconds_left) {
    // An overdue chest reads 00:00.
    const double left = std::max(seconds_left, 0.0);
    // 3725.4 s holds 1 whole hour, so 125.4 s remain, which the lines below show as 02:05.
    const double hours = std::floor(std::trunc(left) / 3600.0);
    // Within the hour; the clamp only matters for periods so long that doubles lose the seconds.
    const double within_hour = std::clamp(left - 3600.0 * hours, 0.0, 3600.0);
    const int minutes = static_cast<int>(std::trunc(within_hour / 60.0));
    const int seconds = static_cast<int>(std::round(std::fmod(within_hour, 60.0)));
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

} // namespace yearling
