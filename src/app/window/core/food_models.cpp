#include "app/window/core/food_models.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include <glm/geometric.hpp>

#include "app/window/core/model_builder.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

namespace {

const MeshData& round() {
    static const MeshData mesh = sphere_mesh(14, 9);
    return mesh;
}

// A flat slice of a disc, like a wedge of cake: the sector of `radius` from angle -half to +half about -y
// (so the arc is at the bottom and the point at the origin), `thickness` deep along z, flat-shaded.
MeshData sector_mesh(float radius, float half_angle, float thickness, int segments) {
    MeshData mesh;
    auto quad = [&mesh](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (glm::vec3 p : {a, b, c, d})
            mesh.vertices.push_back({p, normal, glm::vec4(1.0f)});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    auto rim = [&](int i) {
        const float a =
            -half_angle + 2.0f * half_angle * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec2(radius * std::sin(a), -radius * std::cos(a));
    };
    const float front = thickness * 0.5f;
    const float back = -front;
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 p = rim(i);
        const glm::vec2 q = rim(i + 1);
        // Front and back faces as fans from the point (a quad with two corners at the point).
        quad({0, 0, front}, {p.x, p.y, front}, {q.x, q.y, front}, {0, 0, front});
        quad({0, 0, back}, {q.x, q.y, back}, {p.x, p.y, back}, {0, 0, back});
        quad({p.x, p.y, front}, {p.x, p.y, back}, {q.x, q.y, back}, {q.x, q.y, front}); // the rind
    }
    const glm::vec2 first = rim(0);
    const glm::vec2 last = rim(segments);
    quad({0, 0, front}, {0, 0, back}, {first.x, first.y, back}, {first.x, first.y, front});
    quad({0, 0, back}, {0, 0, front}, {last.x, last.y, front}, {last.x, last.y, back});
    return mesh;
}

Model apple() {
    ModelBuilder b;
    const glm::vec4 red = fixed(0.82f, 0.1f, 0.1f);
    b.add(round(), {0, 0.1f, 0}, {0.22f, 0.2f, 0.22f}, red);
    b.add(round(), {0.045f, 0.1f, 0.01f}, {0.15f, 0.18f, 0.16f}, fixed(0.9f, 0.18f, 0.14f)); // a fuller cheek
    b.add(round(), {-0.045f, 0.135f, 0.07f}, {0.05f, 0.05f, 0.03f}, fixed(1.0f, 0.62f, 0.58f)); // a shine
    b.limb({0, 0.18f, 0}, {0.012f, 0.245f, 0}, 0.016f, fixed(0.36f, 0.22f, 0.1f));
    b.add(round(), {0.04f, 0.225f, 0}, {0.07f, 0.014f, 0.035f}, fixed(0.25f, 0.62f, 0.18f), {0, 20, 25});
    return b.finish(0.245f, false);
}

Model banana() {
    ModelBuilder b;
    const glm::vec4 yellow = fixed(0.98f, 0.84f, 0.2f);
    const glm::vec4 tip = fixed(0.35f, 0.25f, 0.1f);
    // A crescent: short limbs along an arc that bows down, thickest in the middle.
    constexpr int kSteps = 8;
    const float radius = 0.2f;
    glm::vec3 before{};
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float angle = (t - 0.5f) * 1.9f;
        const glm::vec3 at{radius * std::sin(angle), 0.2f - radius * std::cos(angle) + 0.03f, 0.0f};
        const float thickness = 0.028f + 0.032f * std::sin(t * std::numbers::pi_v<float>);
        b.add(round(), at, glm::vec3(thickness), yellow);
        if (i > 0) b.limb(before, at, thickness * 0.95f, yellow);
        before = at;
    }
    const float end = 0.95f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 stub{radius * std::sin(side * end), 0.2f - radius * std::cos(end) + 0.03f, 0.0f};
        const glm::vec3 out = stub + glm::vec3(side * 0.018f, 0.02f, 0.0f);
        b.limb(stub, out, 0.018f, tip);
    }
    return b.finish(0.13f, false);
}

Model bread() {
    ModelBuilder b;
    const glm::vec4 crust = fixed(0.78f, 0.5f, 0.22f);
    b.add(cube_mesh(), {0, 0.05f, 0}, {0.28f, 0.1f, 0.15f}, crust);
    b.add(round(), {0, 0.1f, 0}, {0.29f, 0.11f, 0.155f}, fixed(0.84f, 0.56f, 0.26f)); // the domed top
    for (float x : {-0.07f, 0.0f, 0.07f})                                             // scored across the top
        b.add(cube_mesh(), {x, 0.152f, 0}, {0.016f, 0.01f, 0.11f}, fixed(0.96f, 0.86f, 0.62f), {0, 0, 0});
    return b.finish(0.16f, false);
}

Model orange() {
    ModelBuilder b;
    b.add(round(), {0, 0.1f, 0}, {0.2f, 0.19f, 0.2f}, fixed(0.98f, 0.55f, 0.08f));
    b.add(round(), {0, 0.19f, 0}, {0.03f, 0.015f, 0.03f}, fixed(0.3f, 0.45f, 0.12f)); // the stalk's nub
    b.add(round(), {0.025f, 0.196f, 0}, {0.05f, 0.01f, 0.025f}, fixed(0.22f, 0.55f, 0.16f), {0, 30, 10});
    return b.finish(0.2f, false);
}

Model watermelon() {
    ModelBuilder b;
    // Rind, white and flesh as three sectors, each a little thicker and smaller than the one below it, so
    // the faces show red inside a white and a green band. Point up, rind down.
    const float half = 0.62f;
    const float r = 0.2f;
    const glm::vec3 point{0, r, 0};
    b.add(sector_mesh(r, half, 0.07f, 10), point, glm::vec3(1.0f), fixed(0.16f, 0.5f, 0.16f));
    b.add(sector_mesh(r * 0.9f, half, 0.074f, 10), point, glm::vec3(1.0f), fixed(0.92f, 0.95f, 0.82f));
    b.add(sector_mesh(r * 0.84f, half, 0.078f, 10), point, glm::vec3(1.0f), fixed(0.93f, 0.22f, 0.26f));
    const glm::vec4 seed = fixed(0.08f, 0.06f, 0.05f);
    for (int i = 0; i < 5; ++i) {
        const float a = -0.4f + 0.2f * static_cast<float>(i);
        const float d = i % 2 == 0 ? 0.1f : 0.13f;
        for (float z : {0.04f, -0.04f})
            b.add(round(), point + glm::vec3(d * std::sin(a), -d * std::cos(a), z), {0.012f, 0.02f, 0.006f},
                  seed, {0, 0, glm::degrees(a)});
    }
    return b.finish(r, false);
}

} // namespace

std::optional<Model> food_model(std::string_view name) {
    static const std::map<std::string_view, Model (*)()> kBuilders{{"apple", apple},
                                                                   {"banana", banana},
                                                                   {"bread", bread},
                                                                   {"orange", orange},
                                                                   {"watermelon", watermelon}};
    auto it = kBuilders.find(name);
    if (it == kBuilders.end()) return std::nullopt;
    return it->second();
}

} // namespace yearling
