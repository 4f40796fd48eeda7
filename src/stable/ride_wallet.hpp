#pragma once
// RideWallet: the coin counter of an environment scene: "Cash" at start, then every change an earner tells.
#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_events.hpp"

namespace yearling {

class RideWallet final : public BehaviourOf<RideWallet> {
public:
    static constexpr const char* type_name = "RideWallet";
    static void describe(TypeBuilder<RideWallet>& type);

    Handle<Text> CashText;

protected:
    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    StaticEvent<const CurrencyChanged&>::Connection currency_;
};

} // namespace yearling
