// The free-look camera: the pointer's movement turns it, yaw first and pitch in the turned frame, and the
// movement axes fly it along its own forward and screen-right directions.
#include <glm/gtc/quaternion.hpp>

#include "menu/camera_move.hpp"
#include "platform/devices/camera.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/physics/camera_ray.hpp"

namespace yearling::testing {
namespace {

class FreeLook : public EngineTest {
protected:
    FreeLook() { types.add<CameraMove>(); }
    CameraMove& camera() {
        Node& eye = engine.create_node("Eye");
        eye.local().position = {1.0f, 2.0f, 3.0f};
        eye.add_component<Camera>().isMain = true;
        return eye.add_component<CameraMove>();
    }
    // One frame with the pointer moved by (dx, dy) canvas units.
    void look(float dx, float dy) {
        const glm::vec2 at = engine.input().pointer();
        engine.input().set_pointer(at + glm::vec2(dx, dy), false);
        frames(1);
    }
    glm::vec3 forward() { return node("/Eye").rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 screen_right() { return node("/Eye").rotation() * glm::vec3(-1, 0, 0); }
};

TEST_F(FreeLook, DefaultsAndTheAnglesAddUpFromThePointerAxes) {
    CameraMove& move = camera();
    EXPECT_EQ(move.rSpeed, 3.0f);
    EXPECT_EQ(move.mSpeed, 20.0f);
    frames(1);
    engine.input().set_pointer({600.0f, 300.0f}, false);
    frames(1); // the jump to the first pointer reading turns it too: count from here
    const auto angle = [&](const char* name) {
        return static_cast<float>(*type_of<CameraMove>().find_field(name)->get(move).as<double>());
    };
    const float yaw_before = angle("X");
    const float pitch_before = angle("Y");
    look(10.0f, 0.0f);  // a full "Mouse X" axis to the right
    look(0.0f, -20.0f); // two full "Mouse Y" axes up
    EXPECT_NEAR(angle("X") - yaw_before, 3.0f, 1e-4f);
    EXPECT_NEAR(angle("Y") - pitch_before, 6.0f, 1e-4f);
}

TEST_F(FreeLook, ThePointerToTheRightTurnsTheViewRightAndUpRaisesIt) {
    engine.input().set_pointer({640.0f, 360.0f}, false);
    frames(1); // the pointer settles before the camera looks
    camera();
    frames(1);
    const glm::vec3 right_before = screen_right();
    for (int i = 0; i < 10; ++i)
        look(10.0f, 0.0f); // 30 degrees of yaw
    // The view now looks toward where screen right was, and stays level.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(forward(), glm::vec3(0, 0, 1)))), 30.0f, 0.5f);
    EXPECT_GT(glm::dot(forward(), right_before), 0.45f);
    EXPECT_NEAR(forward().y, 0.0f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        look(0.0f, -10.0f); // 15 degrees up
    EXPECT_NEAR(forward().y, std::sin(glm::radians(15.0f)), 1e-4f);
    // Pitch in the turned frame: the view's right stays level, so the horizon does not roll.
    EXPECT_NEAR(screen_right().y, 0.0f, 1e-5f);
    // And what the window sees agrees: the canvas's right edge lies along the node's screen right.
    const Camera& lens = *node("/Eye").get_component<Camera>();
    const auto edge = canvas_ray(lens, {1280.0f, 360.0f});
    ASSERT_TRUE(edge);
    EXPECT_GT(glm::dot(edge->direction, screen_right()), 0.3f);
}

TEST_F(FreeLook, TheMovementAxesFlyAlongForwardThenScreenRightAtTheMoveSpeed) {
    camera();
    frames(1);
    engine.input().set_key(Key::Up, true);
    frames(60); // one second at a full "Vertical" axis
    engine.input().set_key(Key::Up, false);
    EXPECT_NEAR(glm::distance(node("/Eye").position(), glm::vec3(1.0f, 2.0f, 23.0f)), 0.0f, 1e-3f);
    engine.input().set_key(Key::Right, true);
    frames(30);
    engine.input().set_key(Key::Right, false);
    EXPECT_NEAR(glm::distance(node("/Eye").position(), glm::vec3(-9.0f, 2.0f, 23.0f)), 0.0f, 1e-3f);
    engine.set_time_scale(0.0f);
    engine.input().set_key(Key::Up, true);
    frames(30);
    EXPECT_NEAR(glm::distance(node("/Eye").position(), glm::vec3(-9.0f, 2.0f, 23.0f)), 0.0f, 1e-3f);
}

} // namespace
} // namespace yearling::testing
