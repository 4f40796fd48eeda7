/*
 * Generates the primitive meshes as vertex and index lists, each vertex white and with its own
 * normal. Round shapes are made by turning a profile about the y axis in lathe, then closed with
 * add_disc where they have flat ends; boxes and planes are made of add_quad faces; the torus is
 * swept directly. The helpers append to a mesh and count their indices from the vertices already
 * there, so pieces can be added one after another. Triangles run counter-clockwise seen from
 * outside.
 */
#include "app/window/core/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace yearling {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The corners must run counter-clockwise seen from the side the normal points to. Each quad gets
// four vertices of its own, so neighbouring faces keep separate normals and the edge between them
// stays hard.
void add_quad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec3 p : {a, b, c, d})
        mesh.vertices.push_back({p, normal, glm::vec4(1.0f)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about y: profile points (radius, height) from bottom to top; smooth normals
// from the profile's own slope.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
    MeshData mesh;
    // One column more than there are segments: the last repeats the first at a full turn, so the
    // triangles never have to wrap round. With 16 segments a row is 17 vertices long.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2 before = profile[i == 0 ? 0 : i - 1];
        const glm::vec2 after = profile[i + 1 < profile.size() ? i + 1 : i];
        const glm::vec2 slope = after - before;
        // The slope turned a quarter clockwise: a profile going straight up, (0, 1), gives (1, 0),
        // away from the axis. This is why the profile must run from bottom to top. Coinciding
        // neighbours have no slope and would give NaN, so they fall back to straight out.
        glm::vec2 outward =
            glm::length(slope) > 0.0f ? glm::normalize(glm::vec2(slope.y, -slope.x)) : glm::vec2(1.0f, 0.0f);
        for (int s = 0; s <= segments; ++s) {
            const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float n = std::sin(angle);
            const glm::vec3 position{profile[i].x * c, profile[i].y, profile[i].x * n};
            const glm::vec3 normal = glm::normalize(glm::vec3(outward.x * c, outward.y, outward.x * n));
            mesh.vertices.push_back({position, normal, glm::vec4(1.0f)});
        }
    }
    // Written as r + 1 < size because size() - 1 would wrap to a huge number for an empty profile.
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * columns + s;
            const std::uint32_t b = a + columns;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

// A flat disc at height y, facing up or down.
void add_disc(MeshData& mesh, float radius, float y, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, glm::vec4(1.0f)});
    for (int s = 0; s <= segments; ++s) {
        const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back(
            {{radius * std::cos(angle), y, radius * std::sin(angle)}, normal, glm::vec4(1.0f)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // The angle runs from x towards z, which is clockwise seen from above, so the upward face
        // takes its rim vertices in reverse.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    }
}

} // namespace

MeshData cube_mesh() {
    MeshData mesh;
    const float h = 0.5f;
    add_quad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    add_quad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    add_quad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    add_quad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    add_quad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    add_quad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return mesh;
}

MeshData sphere_mesh(int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to 90 degrees, south pole to north, in the upward order lathe needs.
        const float a =
            std::numbers::pi_v<float> * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    MeshData mesh = lathe(profile, segments);
    // On a sphere the normal is the position's direction; the lathe's slope normals are near it but
    // not exact at the poles.
    for (Vertex& v : mesh.vertices)
        if (glm::length(v.position) > 0.0f) v.normal = glm::normalize(v.position);
    return mesh;
}

MeshData cylinder_mesh(int segments) {
    MeshData mesh = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, segments);
    // This must come before the discs are added: it would turn their normals sideways, and their
    // centre vertices, with x and z both 0, would become NaN.
    for (Vertex& v : mesh.vertices)
        v.normal = glm::normalize(glm::vec3(v.position.x, 0.0f, v.position.z));
    add_disc(mesh, 0.5f, 0.5f, true, segments);
    add_disc(mesh, 0.5f, -0.5f, false, segments);
    return mesh;
}

MeshData cone_mesh(int segments) {
    // The tip is a whole row of vertices at one point, each with the normal of its own column, so
    // the side is shaded smoothly up to the apex.
    MeshData mesh = lathe({{0.5f, 0.0f}, {0.0f, 1.0f}}, segments);
    add_disc(mesh, 0.5f, 0.0f, false, segments);
    return mesh;
}

MeshData plane_mesh(int cells) {
    return plane_mesh(cells, cells);
}

MeshData plane_mesh(int cells_x, int cells_z) {
    // A grid rather than one quad: the ground is lit and fogged per vertex.
    MeshData mesh;
    const int nx = std::max(1, cells_x);
    const int nz = std::max(1, cells_z);
    const float step_x = 1.0f / static_cast<float>(nx);
    const float step_z = 1.0f / static_cast<float>(nz);
    // Cells do not share vertices, so the default 24 by 24 grid has 576 quads and 2304 vertices.
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            const float x0 = -0.5f + step_x * static_cast<float>(i);
            const float z0 = -0.5f + step_z * static_cast<float>(j);
            const float x1 = x0 + step_x;
            const float z1 = z0 + step_z;
            add_quad(mesh, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, {0, 1, 0});
        }
    return mesh;
}

glm::ivec2 plane_cells(glm::vec2 size) {
    // The levels' 240 m fields were laid out with 24 cells of 10 m, fine enough for their fog.
    constexpr float kCellMetres = 10.0f;
    constexpr int kMostCells = 24;
    auto cells = [](float metres) {
        if (!(metres > 0.0f)) return 1; // also NaN
        // 35 m gives 4 cells, 240 m gives 24, and anything larger stays at 24. The clamp comes
        // before the cast because an infinite or huge float does not fit an int.
        return static_cast<int>(std::clamp(std::ceil(metres / kCellMetres), 1.0f, float(kMostCells)));
    };
    // The size may be negative, as a mirrored scale is; only its length counts. The y of the
    // result counts cells along z.
    return {cells(std::abs(size.x)), cells(std::abs(size.y))};
}

MeshData torus_mesh(float radius, float tube, int steps, int sides) {
    MeshData mesh;
    // Fewer than three steps or sides would enclose nothing.
    const int n = std::max(3, steps);
    const int m = std::max(3, sides);
    for (int i = 0; i <= n; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 out{std::cos(a), std::sin(a), 0.0f};
        for (int j = 0; j <= m; ++j) {
            const float b = kTau * static_cast<float>(j) / static_cast<float>(m);
            // Goes round the tube in the plane of the outward direction and z. It has unit length,
            // so it serves both as the normal and, times tube, as the offset from the circle.
            const glm::vec3 normal = std::cos(b) * out + std::sin(b) * glm::vec3(0.0f, 0.0f, 1.0f);
            mesh.vertices.push_back({radius * out + tube * normal, normal, glm::vec4(1.0f)});
        }
    }
    const auto row = static_cast<std::uint32_t>(m + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(m); ++j) {
            const std::uint32_t a = i * row + j;
            const std::uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return mesh;
}

MeshData capsule_mesh(int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) { // bottom cap, centre at y 0.5
        const float a =
            std::numbers::pi_v<float> * 0.5f * (static_cast<float>(r) / static_cast<float>(rings) - 1.0f);
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // Both caps include their widest row, at y 0.5 and 1.5. lathe joins those two rows like any
    // others, and that band is the straight wall.
    for (int r = 0; r <= rings; ++r) { // top cap, centre at y 1.5
        const float a = std::numbers::pi_v<float> * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 1.5f + 0.5f * std::sin(a)});
    }
    return lathe(profile, segments);
}

// Matches the exact lower-case name and uses the default detail of each shape. Cones and tori have
// no name here and can only be made by direct call.
std::optional<MeshData> shape_mesh(std::string_view shape) {
    if (shape == "cube") return cube_mesh();
    if (shape == "sphere") return sphere_mesh();
    if (shape == "cylinder") return cylinder_mesh();
    if (shape == "plane") return plane_mesh();
    if (shape == "capsule") return capsule_mesh();
    return std::nullopt;
}

} // namespace yearling
