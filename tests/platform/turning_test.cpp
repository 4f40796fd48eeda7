// Turning against speed: a horse turns sharply when slow and wide when fast, and slows while it faces away
// from where it is steered, so it can line up on something close beside it instead of circling it.
#include <glm/geometric.hpp>

#include "engine_fixture.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/steering.hpp"

namespace yearling::testing {
namespace {

using Turning = EngineTest;

TEST(TurningRules, TheTurnRateBlendsFromTheWalkToTheGallop) {
    struct Case {
        float speed, expected;
    };
    const Case cases[] = {{0.0f, 540.0f}, {2.0f, 540.0f}, {5.0f, 360.0f}, {8.0f, 180.0f}, {20.0f, 180.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(turn_rate_at(c.speed, 2.0f, 540.0f, 8.0f, 180.0f), c.expected) << c.speed;
    EXPECT_FLOAT_EQ(turn_rate_at(5.0f, 4.0f, 540.0f, 4.0f, 180.0f), 180.0f); // no range: the fast rate
}

TEST(TurningRules, ThePaceFallsAsTheHeadingErrorGrows) {
    struct Case {
        float error, expected;
    };
    const Case cases[] = {{0.0f, 1.0f},  {60.0f, 0.6f},  {-60.0f, 0.6f},
                          {90.0f, 0.2f}, {180.0f, 0.2f}, {120.0f, 0.2f}};
    for (const Case& c : cases)
        EXPECT_NEAR(pace_while_turning(c.error, 0.2f), c.expected, 1e-5f) << c.error;
    EXPECT_FLOAT_EQ(pace_while_turning(120.0f, -3.0f), 0.0f); // the least share is held to 0..1
}

TEST(TurningRules, TheHeadingErrorIsSignedTheShortWayRound) {
    const glm::quat north = rotation_for_heading(0.0f);
    EXPECT_NEAR(heading_error_degrees(north, {1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(heading_error_degrees(north, {-1, 0, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(heading_error_degrees(rotation_for_heading(350.0f), {0, 0, 1}), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(heading_error_degrees(north, {0, 1, 0}), 0.0f); // straight up: no direction
}

// A horse heading +Z at each gait, steered to a point beside it, gets there: it no longer circles it.
TEST_F(Turning, AHorseLinesUpOnAPointCloseBesideIt) {
    struct Case {
        int speed_index;
        glm::vec3 goal;
        int within_frames;
    };
    const Case cases[] = {
        {5, {1.5f, 0, 0}, 90}, // inside the old gallop's circle: it went round it for ever
        {5, {-2.0f, 0, 1.0f}, 90}, {5, {0, 0, -2.0f}, 120}, // behind it
        {3, {1.0f, 0, 0}, 60},     {1, {0.8f, 0, -0.5f}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "gait " << c.speed_index << " goal " << c.goal.x << "," << c.goal.z);
        Node& goal = engine.create_node("Goal");
        goal.set_position(c.goal);
        Node& horse = engine.create_node("Horse");
        auto& locomotion = horse.add_component<AnimalLocomotion>();
        locomotion.SetSpeedIndex(c.speed_index);
        locomotion.SetAiTarget(&goal);
        frames(c.within_frames);
        EXPECT_LT(glm::length(horse.position() - c.goal), locomotion.aiStopDistance + 0.05f);
        engine.destroy(goal);
        engine.destroy(horse);
        frames(1);
    }
}

TEST_F(Turning, AGallopStillSweepsWiderThanAWalk) {
    auto sweep = [&](int speed_index) {
        Node& horse = engine.create_node("Horse");
        auto& locomotion = horse.add_component<AnimalLocomotion>();
        locomotion.SetSpeedIndex(speed_index);
        engine.input().set_key(Key::Right, true); // steer to -X (right seen from behind) from a +Z heading
        frames(60);
        engine.input().set_key(Key::Right, false);
        const float along = horse.position().z; // how far it carried on forward while turning
        engine.destroy(horse);
        frames(1);
        return along;
    };
    const float walk = sweep(1);
    const float gallop = sweep(5);
    EXPECT_GT(walk, 0.0f);
    EXPECT_LT(walk, 0.2f);
    EXPECT_GT(gallop, 4.0f * walk);
}

} // namespace
} // namespace yearling::testing
