#pragma once
// Every model a MeshRenderer may name (animals, props, foods), and the primitive shapes, as one look-up.
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

std::optional<Model> named_model(std::string_view model); // an animal or a prop; nullopt when unknown
Model shape_model(std::string_view shape);                // one Body part; an unknown shape is a cube
bool is_shape(std::string_view shape);

} // namespace yearling
