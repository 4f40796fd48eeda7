#include "app/window/core/mission_models.hpp"

#include "app/window/core/model_builder.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

namespace {

// The cross of four bent bars that says "angry" at a glance, over two puffs of steam; it turns slowly so
// that it reads from every care view.
Model anger_mark() {
    ModelBuilder b;
    b.part(Joint::Spinner, {0, 0.35f, 0});
    const glm::vec3 centre{0, 0.45f, 0};
    for (int i = 0; i < 4; ++i) {
        const float turn = 45.0f + 90.0f * static_cast<float>(i);
        b.add(cube_mesh(), centre, {0.07f, 0.26f, 0.07f}, coat(), {0, 0, turn});
    }
    for (float side : {-1.0f, 1.0f}) {
        b.add(cube_mesh(), centre + glm::vec3(side * 0.17f, 0.0f, 0.0f), {0.07f, 0.18f, 0.07f}, coat(0.8f));
        b.add(cube_mesh(), centre + glm::vec3(0.0f, side * 0.17f, 0.0f), {0.18f, 0.07f, 0.07f}, coat(0.8f));
    }
    b.part(Joint::Body);
    const glm::vec4 steam = fixed(0.92f, 0.92f, 0.95f);
    for (float side : {-1.0f, 1.0f}) {
        b.add(sphere_mesh(10, 7), {side * 0.32f, 0.08f, 0.0f}, {0.18f, 0.14f, 0.18f}, steam);
        b.add(sphere_mesh(10, 7), {side * 0.42f, 0.2f, 0.0f}, {0.12f, 0.1f, 0.12f}, steam);
    }
    return b.finish(0.7f, false);
}

} // namespace

std::optional<Model> mission_model(std::string_view name) {
    if (name == "anger_mark") return anger_mark();
    return std::nullopt;
}

} // namespace yearling
