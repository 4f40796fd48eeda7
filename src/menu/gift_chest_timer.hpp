#pragma once
// The gift chest's clock: how long the chest still waits after its last opening, and the label that counts
// it down. Pure functions of tick stamps, so the rules can be checked without a scene.
#include <cstdint>
#include <string>

namespace yearling {

constexpr float kDefaultChestMinutes = 1440.0f; // one day

// The period the chest waits; a negative or non-finite one (a broken scene value) reads as one day.
float chest_period_minutes(float minutes);

// Seconds still to wait: the period less the whole milliseconds since `last_open`. The difference of the
// stamps is unsigned, so a clock set back before the last opening wraps to a huge elapsed time and the
// result is far below zero. Kept in double: readiness then turns exactly one millisecond after the period.
double chest_seconds_left(std::uint64_t now_ticks, std::uint64_t last_open_ticks, float period_minutes);

inline bool chest_ready(double seconds_left) {
    return seconds_left < 0.0;
}

// "MM:SS" of the time left within its hour: whole hours are dropped, minutes truncated, seconds rounded to
// the nearest whole (so 60 can show for a moment), each at least two digits. 23:59:30.4 left reads 59:30.
std::string chest_countdown_text(double seconds_left);

} // namespace yearling
