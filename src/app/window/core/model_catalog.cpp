/*
 * Finds a model by asking several sources in turn, and wraps a primitive shape as a one-part
 * model.
 */
#include "app/window/core/model_catalog.hpp"

#include "app/window/core/animal_models.hpp"
#include "app/window/core/horse_item_models.hpp"
#include "app/window/core/mission_models.hpp"
#include "app/window/core/prop_models.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

// The first source that knows the name wins, so a name used twice resolves to the earlier one;
// props answer last.
std::optional<Model> named_model(std::string_view model) {
    if (auto animal = animal_model(model)) return animal;
    if (auto mission = mission_model(model)) return mission;
    if (auto item = horse_item_model(model)) return item;
    return prop_model(model);
}

Model shape_model(std::string_view shape) {
    Model model;
    // An unknown shape falls back to a cube here, so callers that must tell the difference ask
    // is_shape first.
    model.parts.push_back({Joint::Body, glm::vec3(0.0f), shape_mesh(shape).value_or(cube_mesh())});
    model.height = shape == "capsule" ? 2.0f : 1.0f;
    return model;
}

bool is_shape(std::string_view shape) {
    return shape_mesh(shape).has_value();
}

} // namespace yearling
