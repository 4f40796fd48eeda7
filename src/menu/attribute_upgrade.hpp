#pragma once
// The horse's three upgradable attributes: each upgrade costs its price in coins, raises its level by 1,
// its price by 20 and its value by its step (health 20, defence and attack 5). One call is one complete
// transaction on the profile.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/profile_store.hpp"

namespace yearling {

class Log;

enum class Attribute { Health, Defence, Attack };

inline constexpr std::int32_t kUpgradePriceStep = 20;

struct UpgradeOutcome {
    std::int32_t cash = 0;  // coins left
    std::int32_t level = 0; // the new level
    std::int32_t price = 0; // the next upgrade's price
    std::string value;      // the new value as shown
};

// Buys one upgrade. Too few coins: logs "Not Enough Cash", writes nothing and gives nothing back. A stored
// price below 0 (a damaged profile) would pay the player for upgrading; it reads as the first price, logged.
std::optional<UpgradeOutcome> buy_upgrade(ProfileStore& store, Attribute attribute, Log& log);

} // namespace yearling
