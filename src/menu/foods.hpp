#pragma once
// The five foods of the care scene. Each food's name is at once its profile key (the pieces owned), the tag
// of its copy's collider and its shop label; the care code checks them in this order.
#include <array>
#include <string_view>

#include "profile/profile_keys.hpp"

namespace yearling {

inline constexpr int kFoodPrice = 100; // coins per piece, for every food

inline const std::array<const IntKey*, 5> kFoods{&keys::Apple, &keys::Banana, &keys::Bread, &keys::Orange,
                                                 &keys::WaterMelon};

// The count key of the food with that name, or nullptr for a name that is no food.
inline const IntKey* food_key(std::string_view name) {
    for (const IntKey* food : kFoods)
        if (food->text == name) return food;
    return nullptr;
}

// A stored count as the care code uses it: a count below 0 (never written by the game) reads as none.
inline std::int32_t food_count(const ProfileStore& store, const IntKey& food) {
    const std::int32_t count = read(store, food);
    return count < 0 ? 0 : count;
}

} // namespace yearling
