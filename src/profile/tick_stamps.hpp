#pragma once
// Tick-stamp keys: the moment of the local clock stored as decimal text, and the time elapsed since it.
#include <cstdint>

#include "profile/profile_keys.hpp"

namespace yearling {

class LocalClock;
class Log;

void stamp_now(ProfileStore& store, const TextKey& key, const LocalClock& clock);
// Whole milliseconds since the stored stamp; a clock set back, or a stamp that is not a decimal number
// (logged), counts as long expired.
float elapsed_since(const ProfileStore& store, const TextKey& key, const LocalClock& clock, Log& log);
std::uint64_t stored_ticks(const ProfileStore& store, const TextKey& key, Log& log); // unreadable: 0

} // namespace yearling
