// The window's geometry: the letterbox the pointer and the drawing share, the primitive shapes' sizes and
// faces, and meshes moved by mirroring transforms.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app/window/core/letterbox.hpp"
#include "app/window/core/mesh_data.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling::testing {
namespace {

// Checks pure geometry, with no engine or window. The letterbox tests compare fitted boxes with
// worked sizes and send points to the window and back. The mesh tests measure a shape's extremes
// and then take each triangle's direction from the order of its corners, which must point away
// from a middle the test supplies. Flat planes and merged, transformed cubes go through that same
// check, while the torus has its own because it is not convex.
TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTheSpareSides) {
    // The scale is the smaller of width / 1280 and height / 720, and the spare length is split
    // evenly. For 1280x1024 that is min(1, 1.42) = 1, leaving 1024 - 720 = 304, or 152 above and
    // below. For 1920x720 it is min(1.5, 1) = 1, leaving 640, or 320 on each side. A window
    // without width keeps a scale of 1, not 0, so the scale can still be divided by.
    struct Case {
        glm::vec2 window;
        glm::vec2 origin;
        glm::vec2 size;
        float scale;
    } cases[] = {
        {{1280, 720}, {0, 0}, {1280, 720}, 1.0f},
        {{2560, 1440}, {0, 0}, {2560, 1440}, 2.0f},
        {{1280, 1024}, {0, 152}, {1280, 720}, 1.0f}, // taller: bars above and below
        {{1920, 720}, {320, 0}, {1280, 720}, 1.0f},  // wider: bars left and right
        {{640, 360}, {0, 0}, {640, 360}, 0.5f},
        {{0, 720}, {0, 0}, {0, 0}, 1.0f}, // a minimised window draws nothing
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit(c.window);
        const std::string at = std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
        EXPECT_FLOAT_EQ(box.origin.x, c.origin.x) << at;
        EXPECT_FLOAT_EQ(box.origin.y, c.origin.y) << at;
        EXPECT_FLOAT_EQ(box.size.x, c.size.x) << at;
        EXPECT_FLOAT_EQ(box.size.y, c.size.y) << at;
        EXPECT_FLOAT_EQ(box.scale, c.scale) << at;
    }
}

TEST(Letterbox, APointGoesToTheCanvasAndBackUnchanged) {
    // Width is the limit: 1000 / 1280 = 0.78125, so the canvas is 562.5 high with bars of 168.75.
    // The round trip thus runs with a fractional scale and offset.
    const Letterbox box = Letterbox::fit({1000, 900});
    for (glm::vec2 canvas :
         {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(640, 360), glm::vec2(13.5f, 700)}) {
        const glm::vec2 back = box.to_canvas(box.to_window(canvas));
        EXPECT_NEAR(back.x, canvas.x, 1e-3f);
        EXPECT_NEAR(back.y, canvas.y, 1e-3f);
    }
    // A click in the top bar lands above the canvas, where no widget is.
    EXPECT_LT(box.to_canvas({500, 10}).y, 0.0f);
}

// Starts inside out, so the first vertex sets both ends. A mesh without vertices leaves min above
// max.
struct Bounds {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds bounds_of(const MeshData& mesh) {
    Bounds b;
    for (const Vertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Every triangle of a convex solid faces away from its middle, and every normal is a unit vector.
void expect_outward(const MeshData& mesh, glm::vec3 middle, const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
    ASSERT_FALSE(mesh.empty()) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // at() throws on an index past the vertices, so a bad index fails the test instead of
        // reading stray memory.
        const glm::vec3 a = mesh.vertices.at(mesh.indices[i]).position;
        const glm::vec3 b = mesh.vertices.at(mesh.indices[i + 1]).position;
        const glm::vec3 c = mesh.vertices.at(mesh.indices[i + 2]).position;
        // The corner order decides which way this vector points, and its length is twice the
        // triangle's area.
        const glm::vec3 face = glm::cross(b - a, c - a);
        // A triangle this thin has no dependable direction, so it is not judged.
        if (glm::length(face) < 1e-7f) continue; // a pole's sliver
        // The line from the middle to the triangle's centre must agree with the face. A face seen
        // exactly edge-on from the middle gives 0 and counts as inward.
        if (glm::dot(face, (a + b + c) / 3.0f - middle) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << name << " has faces turned inward";
    for (const Vertex& v : mesh.vertices)
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
}

TEST(Shapes, HaveTheSizesTheScenesAreLaidOutForAndFaceOutward) {
    struct Case {
        const char* shape;
        glm::vec3 min;
        glm::vec3 max;
        // A point inside the solid, from which outward is judged. The capsule stands on y = 0 and
        // is 2 high, so its middle is at y = 1; the others are centred on the origin.
        glm::vec3 middle;
    } cases[] = {
        {"cube", glm::vec3(-0.5f), glm::vec3(0.5f), glm::vec3(0.0f)},
        {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f), glm::vec3(0.0f)},
        {"cylinder", glm::vec3(-0.5f), glm::vec3(0.5f), glm::vec3(0.0f)},
        {"capsule", {-0.5f, 0.0f, -0.5f}, {0.5f, 2.0f, 0.5f}, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const auto mesh = shape_mesh(c.shape);
        ASSERT_TRUE(mesh) << c.shape;
        const Bounds b = bounds_of(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            // A round shape meets this tolerance only if it has vertices almost exactly at its
            // extremes on each axis.
            EXPECT_NEAR(b.min[axis], c.min[axis], 1e-4f) << c.shape << " axis " << axis;
            EXPECT_NEAR(b.max[axis], c.max[axis], 1e-4f) << c.shape << " axis " << axis;
        }
        expect_outward(*mesh, c.middle, c.shape);
    }
    EXPECT_FALSE(shape_mesh("pyramid"));
}

TEST(Shapes, APlaneIsOneUnitSquareFacingUp) {
    const MeshData plane = plane_mesh();
    const Bounds b = bounds_of(plane);
    EXPECT_FLOAT_EQ(b.max.x - b.min.x, 1.0f);
    EXPECT_FLOAT_EQ(b.max.z - b.min.z, 1.0f);
    EXPECT_FLOAT_EQ(b.max.y, 0.0f);
    // A flat sheet has no inside, so the middle is put one unit beneath it. Only triangles that
    // face up then count as outward.
    expect_outward(plane, {0.0f, -1.0f, 0.0f}, "plane");
}

TEST(Shapes, APlaneGetsAGridAsFineAsItsSizeNeeds) {
    struct Case {
        glm::vec2 size;
        // One cell for each 10 units of length, rounded up and held between 1 and 24: 18 gives 2,
        // 13 gives 2, and 400 would give 40 but stops at 24. The sign is dropped, so -18 also
        // gives 2, and zero or not-a-number gives 1.
        glm::ivec2 cells;
    } cases[] = {
        {{240, 240}, {24, 24}}, // a level's field: 10 m cells
        {{400, 80}, {24, 8}},   // a field beyond: long and narrow, never more than 24
        {{80, 80}, {8, 8}},     // the yard
        {{18, 13}, {2, 2}},     // the paddock
        {{0.9f, 0.8f}, {1, 1}}, // a trough's water: one quad
        {{-18, 10}, {2, 1}},    // mirrored
        {{0, std::nanf("")}, {1, 1}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 cells = plane_cells(c.size);
        EXPECT_EQ(cells, c.cells) << c.size.x << "x" << c.size.y;
        const MeshData plane = plane_mesh(cells.x, cells.y);
        // Two triangles a cell make six indices: 24 by 8 cells need 1152.
        EXPECT_EQ(plane.indices.size(), static_cast<std::size_t>(cells.x * cells.y * 6));
        const Bounds b = bounds_of(plane);
        // A finer grid must not change the size: the plane stays one unit square.
        EXPECT_FLOAT_EQ(b.max.x - b.min.x, 1.0f);
        EXPECT_FLOAT_EQ(b.max.z - b.min.z, 1.0f);
        expect_outward(plane, {0.0f, -1.0f, 0.0f}, "plane");
    }
}

TEST(Shapes, ATorusFacesTheWayItsSmoothNormalsPoint) {
    // The ring's radius is 0.36 and its tube's 0.03, so it reaches 0.36 + 0.03 = 0.39 in x and y
    // and is 0.06 thick in z.
    const MeshData ring = torus_mesh(0.36f, 0.03f, 24, 8);
    EXPECT_EQ(ring.indices.size(), 24u * 8u * 6u);
    const Bounds b = bounds_of(ring);
    EXPECT_NEAR(b.max.x, 0.39f, 1e-5f);
    EXPECT_NEAR(b.min.y, -0.39f, 1e-5f);
    EXPECT_NEAR(b.max.z - b.min.z, 0.06f, 1e-5f);
    int against = 0;
    for (std::size_t i = 0; i < ring.indices.size(); i += 3) {
        const Vertex& a = ring.vertices.at(ring.indices[i]);
        const Vertex& v1 = ring.vertices.at(ring.indices[i + 1]);
        const Vertex& v2 = ring.vertices.at(ring.indices[i + 2]);
        const glm::vec3 face = glm::cross(v1.position - a.position, v2.position - a.position);
        // The inner side of a ring faces its middle, so the convex check would reject it. The face
        // is compared with the sum of its corners' normals instead.
        if (glm::dot(face, a.normal + v1.normal + v2.normal) <= 0.0f) ++against;
    }
    EXPECT_EQ(against, 0);
    for (const Vertex& v : ring.vertices)
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST(MeshData, AppendKeepsFacesOutwardUnderAMirror) {
    struct Case {
        const char* name;
        glm::mat4 transform;
    } cases[] = {
        {"moved", glm::translate(glm::mat4(1.0f), {3, 0, 0})},
        {"stretched", glm::translate(glm::scale(glm::mat4(1.0f), {4, 1, 0.5f}), {1, 0, 0})},
        {"mirrored in x", glm::translate(glm::scale(glm::mat4(1.0f), {-1, 1, 1}), {1, 0, 0})},
        {"turned", glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(0, 1, 0))},
    };
    for (const Case& c : cases) {
        MeshData merged;
        // A mirror reverses the turning sense of a triangle's corners, so append has to swap their
        // order there or the faces would point inward. Stretching also changes the length of
        // normals, which must come out as 1 again.
        merged.append(cube_mesh(), c.transform);
        // The cube's centre is the origin, so its image is the new middle. The translation acts
        // before the scale: "stretched" moves it to x = 4 and "mirrored in x" to x = -1.
        expect_outward(merged, glm::vec3(c.transform * glm::vec4(0, 0, 0, 1)), c.name);
    }
}

} // namespace
} // namespace yearling::testing
