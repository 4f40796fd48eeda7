#pragma once
// The things of the grooming and cuddling activities: the three brushes the player holds, the heart that
// rises over a stroked foal, and the dust puff a brush raises. The renderer's colour tints the wood.
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

std::optional<Model> grooming_model(std::string_view name); // nullopt for a name that is none of these

} // namespace yearling
