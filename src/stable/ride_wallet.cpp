/*
 * Shows the stored cash at start and follows currency_changed from awake until on_destroy.
 */
#include "stable/ride_wallet.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void RideWallet::describe(TypeBuilder<RideWallet>& type) {
    type.field("CashText", &RideWallet::CashText);
}

void RideWallet::awake() {
    currency_ =
        GameEvents::of(engine()).currency_changed.subscribe(*this, [this](const CurrencyChanged& change) {
            // Changes that arrive while the node is inactive are skipped, not kept for later.
            if (node().active_in_hierarchy() && (change.texts & kCoinHud))
                show_text(CashText, number_text(change.cash));
        });
}

void RideWallet::start() {
    show_text(CashText, number_text(read(profile(), keys::Cash)));
}

void RideWallet::on_destroy() {
    // The handler captures this, so it must not outlive the object.
    currency_.disconnect();
}

} // namespace yearling
