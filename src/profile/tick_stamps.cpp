/*
 * Stores moments of the local clock as decimal text and reads them back as elapsed milliseconds or
 * raw ticks.
 */
#include "profile/tick_stamps.hpp"

#include "platform/core/log.hpp"
#include "platform/services/local_clock.hpp"

namespace yearling {

void stamp_now(ProfileStore& store, const TextKey& key, const LocalClock& clock) {
    write(store, key, tick_text(clock.now_ticks()));
}

float elapsed_since(const ProfileStore& store, const TextKey& key, const LocalClock& clock, Log& log) {
    return elapsed_milliseconds(read(store, key), clock.now_ticks(), &log);
}

std::uint64_t stored_ticks(const ProfileStore& store, const TextKey& key, Log& log) {
    const std::string text = read(store, key);
    // A stored "0" also returns 0, so only the log tells an unreadable stamp apart.
    if (auto ticks = parse_tick_text(text)) return *ticks;
    log.write("tick stamp \"" + text + "\" is not a decimal number; read as 0");
    return 0;
}

} // namespace yearling
