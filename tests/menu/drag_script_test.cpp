// DragScript: a copy comes up under the pointer at its depth along the main camera's view (3.1 for food,
// 3.4 for anything else, less the camera's world z), follows while the pointer is on it, and stays in hand
// through fast moves while the pointer is held, as a finger or a slow frame makes them.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "menu/drag_geometry.hpp"
#include "menu/drag_script.hpp"
#include "platform/devices/camera.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/camera_ray.hpp"

namespace yearling::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

class Drag : public EngineTest {
protected:
    Node& camera_at(glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        Node& eye = engine.create_node("Camera");
        eye.local().position = position;
        eye.local().rotation = rotation;
        auto& camera = eye.add_component<Camera>();
        camera.isMain = true;
        camera.fieldOfView = 55.0f;
        return eye;
    }
    // A copy as the care panel makes it: DragScript on the root, the collider on child 0.
    Node& dragged(const char* tag, glm::vec3 at = glm::vec3(0.0f, 0.0f, 50.0f)) {
        Node& root = engine.create_node("Copy");
        root.set_tag(tag);
        root.local().position = at;
        Node& piece = engine.create_node("Piece", &root);
        piece.add_component<BoxCollider>().set_size(glm::vec3(0.2f));
        root.add_component<DragScript>();
        return root;
    }
    void pointer(glm::vec2 at, bool down) {
        engine.input().set_pointer(at, down);
        frames(1);
    }
    glm::vec2 on_canvas(const Node& node) {
        return *canvas_point(*main_camera(engine.scene()), node.position());
    }
    // How far in front of the camera a point lies, along its view.
    static float depth_of(const Node& camera, glm::vec3 point) {
        return glm::dot(point - camera.position(), camera.rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
    }
};

TEST_F(Drag, ItComesUpUnderThePointerAtItsDepthLessTheCameraZ) {
    struct Case {
        const char* tag;
        glm::vec3 camera;
        float yaw; // degrees about y
        float depth;
    } cases[] = {{"Food", {0, 1, 0}, 0.0f, 3.1f},
                 {"Brush", {0, 1, 0}, 0.0f, 3.4f},
                 {"Food", {2, 1, -2}, 0.0f, 5.1f},
                 {"Food", {2.8f, 1.35f, 0.9f}, -115.0f, 2.2f},
                 {"Brush", {1, 2, 1.5f}, 90.0f, 1.9f}};
    for (const Case& c : cases) {
        scene([](Scene&) {});
        const Node& eye = camera_at(c.camera, glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        engine.input().set_pointer({900, 200}, true);
        Node& copy = dragged(c.tag);
        frames(1);
        EXPECT_NEAR(depth_of(eye, copy.position()), c.depth, 1e-4f) << c.tag << " yaw " << c.yaw;
        const glm::vec2 shown = on_canvas(copy);
        EXPECT_NEAR(shown.x, 900.0f, 0.05f) << c.tag << " yaw " << c.yaw;
        EXPECT_NEAR(shown.y, 200.0f, 0.05f) << c.tag << " yaw " << c.yaw;
        engine.input().set_pointer({900, 200}, false);
        frames(1);
    }
}

TEST_F(Drag, ItFollowsThePointerOnlyWhileThePointerIsOnIt) {
    scene([](Scene&) {});
    camera_at({0, 0, 0});
    engine.input().set_pointer({640, 360}, false);
    Node& copy = dragged("Food");
    frames(1);
    log.take_unread();
    // The box is 0.2 across at 3.1: some 50 canvas units. Small moves keep the pointer on it.
    for (float x = 650.0f; x <= 700.0f; x += 10.0f) {
        pointer({x, 360}, false);
        EXPECT_NEAR(on_canvas(copy).x, x, 0.05f);
    }
    EXPECT_THAT(log.take_unread(), Contains("food...."));
    const glm::vec3 left_at = copy.position();
    pointer({1000, 100}, false); // jumped off it, not held: it stays
    EXPECT_EQ(copy.position(), left_at);
    pointer({1010, 110}, false);
    EXPECT_EQ(copy.position(), left_at);
    EXPECT_THAT(log.take_unread(), Not(Contains("food....")));
    pointer({702, 358}, false); // back on it
    EXPECT_NEAR(on_canvas(copy).x, 702.0f, 0.05f);
}

TEST_F(Drag, AHeldPointerKeepsItInHandThroughFastMovesUntilItIsReleased) {
    scene([](Scene&) {});
    camera_at({0, 0, 0});
    engine.input().set_pointer({200, 650}, true); // the press that made it
    Node& copy = dragged("Food");
    frames(1);
    // A finger's flick: 150 canvas units a frame, far more than the box.
    for (int i = 1; i <= 4; ++i) {
        const glm::vec2 at{200.0f + 110.0f * static_cast<float>(i), 650.0f - 75.0f * static_cast<float>(i)};
        pointer(at, true);
        EXPECT_NEAR(glm::distance(on_canvas(copy), at), 0.0f, 0.05f) << i;
    }
    pointer({640, 350}, false);
    const glm::vec3 released_at = copy.position();
    pointer({100, 100}, false);
    EXPECT_EQ(copy.position(), released_at);
    // A press elsewhere does not pick it up again; one on it does.
    pointer({100, 100}, true);
    pointer({150, 120}, true);
    EXPECT_EQ(copy.position(), released_at);
    pointer({150, 120}, false);
    pointer(on_canvas(copy), true);
    pointer({300, 300}, true);
    EXPECT_NEAR(glm::distance(on_canvas(copy), glm::vec2(300, 300)), 0.0f, 0.05f);
}

TEST_F(Drag, FoodAndOtherThingsSayDifferentLines) {
    scene([](Scene&) {});
    camera_at({0, 0, 0});
    engine.input().set_pointer({640, 360}, false);
    dragged("Food");
    frames(1);
    pointer({645, 360}, false);
    EXPECT_THAT(log.take_unread(), Contains("food...."));
    scene([](Scene&) {});
    camera_at({0, 0, 0});
    dragged("Brush");
    frames(1);
    pointer({640, 360}, false);
    const auto lines = log.take_unread();
    EXPECT_THAT(lines, Contains("food.... done"));
    EXPECT_THAT(lines, Not(Contains("food....")));
}

TEST_F(Drag, WithoutAMainCameraItStaysPut) {
    scene([](Scene&) {});
    engine.input().set_pointer({640, 360}, true);
    Node& copy = dragged("Food", {1, 2, 3});
    frames(3);
    EXPECT_EQ(copy.position(), glm::vec3(1, 2, 3));
}

TEST(DragGeometry, OnlyEnabledCollidersOnActiveNodesCatchThePointerRay) {
    StandaloneServices services;
    Engine engine{services.services()};
    engine.replace_scene("Test", 0, [](Scene&) {});
    Node& eye = engine.create_node("Camera");
    auto& camera = eye.add_component<Camera>();
    camera.isMain = true;
    Node& root = engine.create_node("Copy");
    root.local().position = {0, 0, 3};
    root.local().scale = glm::vec3(2.0f); // scaled: the box is 0.4 across in the world
    Node& piece = engine.create_node("Piece", &root);
    auto& box = piece.add_component<BoxCollider>();
    box.set_size(glm::vec3(0.2f));
    box.set_center({0.5f, 0.0f, 0.0f}); // 1.0 to the right in the world

    const glm::vec2 on_box = *canvas_point(camera, {1.0f, 0.0f, 3.0f});
    const glm::vec2 beside = *canvas_point(camera, {1.3f, 0.0f, 3.0f});
    EXPECT_TRUE(pointer_on_colliders(camera, on_box, root));
    EXPECT_FALSE(pointer_on_colliders(camera, beside, root));
    EXPECT_FALSE(pointer_on_colliders(camera, {640, 360}, root)) << "the node's own origin holds no box";
    box.set_enabled(false);
    EXPECT_FALSE(pointer_on_colliders(camera, on_box, root));
    box.set_enabled(true);
    piece.set_active(false);
    EXPECT_FALSE(pointer_on_colliders(camera, on_box, root));
    piece.set_active(true);
    root.local().position = {0, 0, -3}; // behind the camera
    EXPECT_FALSE(pointer_on_colliders(camera, *canvas_point(camera, {1.0f, 0.0f, 3.0f}), root));
}

} // namespace
} // namespace yearling::testing
