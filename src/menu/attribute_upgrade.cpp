/*
 * Sells one upgrade as a straight run of steps: pick the attribute's keys, read the stored
 * numbers, refuse or pay, then write. The refusal comes before the first write, so a declined
 * purchase leaves the profile as it was. Level and price share one path for all three attributes,
 * and only the value step differs by attribute.
 */
#include "menu/attribute_upgrade.hpp"

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

struct AttributeKeys {
    const char* name;
    const IntKey& level;
    const IntKey& price;
};

// Attack leaves the switch and takes the final return, so a value outside the enum would also get
// the attack keys.
AttributeKeys keys_of(Attribute attribute) {
    switch (attribute) {
    case Attribute::Health:
        return {"health", keys::HealthAttribute, keys::UpgradeHealthCash};
    case Attribute::Defence:
        return {"defence", keys::DefenceAttribute, keys::UpgradeDefenceCash};
    case Attribute::Attack:
        break;
    }
    return {"attack", keys::AttackAttribute, keys::UpgradeAttackCash};
}

// Raises the value key by its step and gives the new value as text.
std::string raise_value(ProfileStore& store, Attribute attribute) {
    constexpr float kHealthStep = 20.0f;
    constexpr int kCombatStep = 5;
    if (attribute == Attribute::Health) {
        const float health = read(store, keys::HealthGameplay) + kHealthStep;
        write(store, keys::HealthGameplay, health);
        return number_text(health);
    }
    const IntKey& key = attribute == Attribute::Defence ? keys::Defence : keys::Attack;
    const std::int32_t value = add_held(read(store, key), kCombatStep);
    write(store, key, value);
    return number_text(value);
}

} // namespace

std::optional<UpgradeOutcome> buy_upgrade(ProfileStore& store, Attribute attribute, Log& log) {
    const AttributeKeys keys = keys_of(attribute);
    const std::int32_t level = read(store, keys.level);
    const std::int32_t cash = read(store, keys::Cash);
    std::int32_t price = read(store, keys.price);
    if (price < 0) {
        log.write("stored " + std::string(keys.name) + " upgrade price " + number_text(price) +
                  " is not a price; read as " + number_text(keys.price.fallback));
        // Corrects the local copy only; the stored price is replaced further down, and only if the
        // purchase goes through. A stored price of 0 is accepted and makes the upgrade free.
        price = keys.price.fallback;
    }
    if (cash < price) {
        log.write("Not Enough Cash");
        return std::nullopt;
    }
    UpgradeOutcome outcome;
    // Cash is at least the price here, so the balance cannot fall below 0: 100 coins at price 60
    // leave 40, and the next price is 80.
    outcome.cash = cash - price;
    outcome.level = add_held(level, 1);
    outcome.price = add_held(price, kUpgradePriceStep);
    write(store, keys::Cash, outcome.cash);
    write(store, keys.level, outcome.level);
    write(store, keys.price, outcome.price);
    outcome.value = raise_value(store, attribute);
    return outcome;
}

} // namespace yearling
