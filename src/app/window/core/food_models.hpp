#pragma once
// The foods the foal eats, small enough to hold: a red apple, a yellow banana, a loaf, an orange and a
// slice of melon. Each keeps its own colours (the renderer's colour does not tint it) and stands on y 0.
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

std::optional<Model> food_model(std::string_view name); // apple, banana, bread, orange, watermelon

} // namespace yearling
