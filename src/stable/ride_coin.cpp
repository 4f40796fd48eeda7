/*
 * Adds a coin's value to the stored cash when a node with the right tag touches it, then announces
 * the total.
 */
#include "stable/ride_coin.hpp"

#include "platform/core/engine.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void RideCoin::describe(TypeBuilder<RideCoin>& type) {
    type.field("value", &RideCoin::value).field("riderTag", &RideCoin::riderTag);
}

void RideCoin::on_trigger_enter(Node& other) {
    // A hidden coin hears no contacts, so it pays once.
    if (!other.compare_tag(riderTag)) return;
    ProfileStore& store = profile();
    const std::int32_t cash = add_held(read(store, keys::Cash), value);
    // Stored before the event is raised, so a listener that reads Cash finds the total the event
    // carries.
    write(store, keys::Cash, cash);
    GameEvents::of(engine()).currency_changed.raise({cash, read(store, keys::Diamond), kCoinHud});
    node().set_active(false);
}

} // namespace yearling
