/*
 * Pays a finish point's reward through the profile store and reports it to the rest of the scene
 * through GameEvents, so nothing here needs to know who listens.
 */
#include "campaign/finish_point_reward.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

std::int32_t add_finish_cash(Behaviour& point, const Handle<Text>& cash_text, int amount) {
    ProfileStore& store = point.profile();
    const std::int32_t cash = add_held(read(store, keys::Cash), amount);
    show_text(cash_text, number_text(cash));
    write(store, keys::Cash, cash);
    // Raised after the write, so a listener that reads the store back finds the same total as in
    // the event.
    GameEvents::of(point.engine()).currency_changed.raise({cash, read(store, keys::Diamond), kCoinHud});
    return cash;
}

void play_care_complete_sound(Behaviour& point) {
    GameEvents::of(point.engine()).play_complete_sound.raise();
}

Sequence complete_after_delay(Behaviour& point, Handle<Node> dialog) {
    co_await wait(kCompleteDialogDelay);
    GameEvents::of(point.engine()).lower_care_bar.raise();
    set_shown(dialog, true);
}

} // namespace yearling
