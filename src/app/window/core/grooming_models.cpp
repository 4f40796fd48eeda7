#include "app/window/core/grooming_models.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include "app/window/core/model_builder.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
const glm::vec4 kBristle = fixed(0.16f, 0.12f, 0.09f);
const glm::vec4 kSoftBristle = fixed(0.86f, 0.8f, 0.66f);
const glm::vec4 kStrap = fixed(0.2f, 0.35f, 0.7f);

// The body brush: a wooden back with a strap over it and a thick pad of dark bristles below.
Model dandy_brush() {
    ModelBuilder b;
    b.add(cube_mesh(), {0, 0.05f, 0}, {0.24f, 0.05f, 0.11f}, coat());
    b.add(cube_mesh(), {0, 0.085f, 0}, {0.2f, 0.02f, 0.07f}, kStrap);
    for (int i = 0; i < 6; ++i) // tufts, so the pad reads as bristles
        for (float z : {-0.03f, 0.03f})
            b.add(cube_mesh(), {-0.1f + 0.04f * static_cast<float>(i), 0.0f, z}, {0.03f, 0.06f, 0.035f},
                  kBristle);
    return b.finish(0.1f, false);
}

// The tail brush: a long handle and a round head of pale bristles.
Model tail_brush() {
    ModelBuilder b;
    b.limb({-0.2f, 0.06f, 0}, {0.02f, 0.06f, 0}, 0.035f, coat());
    b.add(cylinder_mesh(14), {0.1f, 0.06f, 0}, {0.15f, 0.05f, 0.15f}, coat(0.9f), {0, 0, 90});
    for (int i = 0; i < 10; ++i) {
        const float a = kTau * static_cast<float>(i) / 10.0f;
        b.add(cube_mesh(), {0.1f + 0.05f * std::cos(a), 0.06f + 0.05f * std::sin(a), 0.0f},
              {0.022f, 0.022f, 0.09f}, kSoftBristle);
    }
    return b.finish(0.12f, false);
}

// The mane comb: a flat bar with a row of teeth.
Model mane_comb() {
    ModelBuilder b;
    b.add(cube_mesh(), {0, 0.1f, 0}, {0.26f, 0.05f, 0.02f}, coat());
    for (int i = 0; i < 11; ++i)
        b.add(cube_mesh(), {-0.115f + 0.023f * static_cast<float>(i), 0.045f, 0}, {0.009f, 0.07f, 0.014f},
              coat(0.85f));
    return b.finish(0.13f, false);
}

// A heart facing the viewer (+Z and -Z): two lobes over a point.
Model heart() {
    ModelBuilder b;
    const glm::vec4 red = fixed(1.0f, 0.3f, 0.45f);
    for (float side : {-1.0f, 1.0f})
        b.add(sphere_mesh(10, 7), {side * 0.055f, 0.12f, 0}, {0.13f, 0.13f, 0.07f}, red);
    b.add(cone_mesh(12), {0, 0.13f, 0}, {0.22f, 0.14f, 0.07f}, red, {180, 0, 0});
    return b.finish(0.2f, false);
}

// A dust puff: a loose cloud of balls that turns and bobs, in the renderer's colour.
Model dust_puff() {
    ModelBuilder b;
    b.part(Joint::Spinner, {0, 0.2f, 0});
    const glm::vec4 dust = coat(); // the renderer's colour, see-through where the scene asks
    const MeshData ball = sphere_mesh(8, 5);
    for (int i = 0; i < 9; ++i) {
        const float a = kTau * static_cast<float>(i) / 9.0f;
        const float r = 0.1f + 0.06f * static_cast<float>(i % 3);
        const float size = 0.09f + 0.035f * static_cast<float>((i * 5) % 4);
        b.add(ball, {r * std::cos(a), 0.2f + 0.07f * std::sin(a * 2.0f), r * std::sin(a)}, glm::vec3(size),
              dust);
    }
    return b.finish(0.4f, false);
}

} // namespace

std::optional<Model> grooming_model(std::string_view name) {
    static const std::map<std::string_view, Model (*)()> kBuilders{{"dandy_brush", dandy_brush},
                                                                   {"tail_brush", tail_brush},
                                                                   {"mane_comb", mane_comb},
                                                                   {"heart", heart},
                                                                   {"dust_puff", dust_puff}};
    auto it = kBuilders.find(name);
    if (it == kBuilders.end()) return std::nullopt;
    return it->second();
}

} // namespace yearling
