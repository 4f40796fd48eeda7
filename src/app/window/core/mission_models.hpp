#pragma once
// The care-scene missions' own models: the angry foal's steaming mark.
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

std::optional<Model> mission_model(std::string_view name); // nullopt for a name that is no mission model

} // namespace yearling
