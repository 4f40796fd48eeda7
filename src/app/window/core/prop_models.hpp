#pragma once
// The props and pickups of the scenes: trees, rocks, fences, hay, the barn, hurdles, coins, checkpoints,
// finish gates, ghosts, plants, the power item and flags. The renderer's colour tints the main surface.
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

std::optional<Model> prop_model(std::string_view name); // nullopt for a name that is no prop

} // namespace yearling
