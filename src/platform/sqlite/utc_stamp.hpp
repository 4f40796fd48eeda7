#pragma once
// Time stamps in UTC, so that names and queued events read the same wherever the player is.
#include <chrono>
#include <string>

namespace yearling {

std::string compact_utc_stamp(std::chrono::system_clock::time_point when); // "20240501-123456"
std::string iso_utc_stamp(std::chrono::system_clock::time_point when);     // "2024-05-01T12:34:56.789Z"

} // namespace yearling
