// The camera glide shared by the care scene, the stable and the customization screen.
#include "menu/camera_glide.hpp"
#include "platform/engine_fixture.hpp"

namespace yearling::testing {
namespace {

using CameraGlide = EngineTest;

// Each step covers 2 * frame time of the remaining way, clamped to 0..1. The return value is
// decided before moving: from 0.0105 away the step still reports true although it ends at 0.00525,
// inside the arrival distance of 0.01.
TEST_F(CameraGlide, ClosesTwiceTheFrameTimeOfTheWayAndStopsWithinArrivalWithoutSnapping) {
    struct Case {
        glm::vec3 offset; // camera minus target
        float frame_time;
        bool gliding;
        glm::vec3 offset_after;
    };
    // In the first row 2/60 of the way is 1/30. The last row is 0.0085 away in a straight line and
    // so has arrived, though its components add up to 0.012.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 1.0f / 60.0f, true, {1.0f - 1.0f / 30.0f, 0.0f, 0.0f}},
        {{0.0105f, 0.0f, 0.0f}, 0.25f, true, {0.00525f, 0.0f, 0.0f}},
        {{0.0f, 3.0f, 4.0f}, 1.0f, true, {0.0f, 0.0f, 0.0f}},  // the fraction is clamped at 1
        {{0.0f, 3.0f, 4.0f}, 0.0f, true, {0.0f, 3.0f, 4.0f}},  // paused: still under way, standing still
        {{0.0f, 3.0f, 4.0f}, -1.0f, true, {0.0f, 3.0f, 4.0f}}, // clamped at 0
        {{0.01f, 0.0f, 0.0f}, 1.0f / 60.0f, false, {0.01f, 0.0f, 0.0f}},
        {{0.0f, 0.006f, 0.006f}, 1.0f / 60.0f, false, {0.0f, 0.006f, 0.006f}},
    };
    Node& target = engine.create_node("Target");
    target.local().position = {2.0f, 1.0f, -3.0f};
    Node& camera = engine.create_node("Camera");
    for (const Case& c : cases) {
        // Neither node has a parent, so local positions are world positions here, and each row
        // starts afresh from its own offset.
        camera.local().position = target.local().position + c.offset;
        EXPECT_EQ(glide_step(camera, target, c.frame_time), c.gliding) << c.frame_time;
        const glm::vec3 after = camera.position() - target.position();
        EXPECT_LT(glm::distance(after, c.offset_after), 1e-5f)
            << c.offset.x << "," << c.offset.y << " at " << c.frame_time;
    }
}

TEST_F(CameraGlide, WorksInWorldSpaceUnderMovedParents) {
    Node& rig = engine.create_node("Rig");
    rig.local().position = {10.0f, 0.0f, 0.0f};
    Node& camera = engine.create_node("Camera", &rig);
    Node& stand = engine.create_node("Stand");
    stand.local().position = {-5.0f, 0.0f, 0.0f};
    Node& target = engine.create_node("Target", &stand);
    target.local().position = {0.0f, 0.0f, 0.0f}; // world x -5; the camera is at world x 10
    // Half of the 15 units is covered, 10 - 7.5 = 2.5. Both local positions are zero, so a step
    // worked out in local space would find no distance and report arrival.
    ASSERT_TRUE(glide_step(camera, target, 0.25f));
    EXPECT_NEAR(camera.position().x, 2.5f, 1e-5f);
}

TEST_F(CameraGlide, RotationBlendIsNormalisedAndTakesTheShorterWay) {
    const glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::quat eighth = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    struct Case {
        glm::quat to;
        float t;
        glm::quat expected;
    };
    // The negated quarter turn is the same rotation with the opposite sign. Blending it without
    // flipping the sign would go the long way round and miss the eighth turn.
    const Case cases[] = {
        {quarter, 0.5f, eighth}, {-quarter, 0.5f, eighth}, {quarter, 0.0f, start}, {quarter, 1.0f, quarter}};
    for (const Case& c : cases) {
        const glm::quat blended = blend_rotation(start, c.to, c.t);
        EXPECT_NEAR(glm::length(blended), 1.0f, 1e-6f);
        EXPECT_NEAR(std::abs(glm::dot(blended, c.expected)), 1.0f, 1e-6f) << c.t;
    }
    // A quarter step is the normalised sum, 21.59 degrees, not an even turn (which would be 22.5).
    EXPECT_NEAR(glm::degrees(glm::angle(blend_rotation(start, quarter, 0.25f))), 21.59f, 0.01f);
}

} // namespace
} // namespace yearling::testing
