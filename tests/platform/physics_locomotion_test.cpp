// The horse's locomotion moving through the real physics world: solids stop it and hear it, a timed jump
// clears a hurdle, a slanted fence turns it aside, triggers still see it exactly, and the camera that follows
// it never stands behind a wall.
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contact_log.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/orbit_camera_rig.hpp"
#include "platform/controls/steering.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The campaign's horse and its scenery: the horse's box, the ground, a fence, a hurdle.
constexpr glm::vec3 kHorseCenter{0.0f, 0.9f, 0.0f};
constexpr glm::vec3 kHorseSize{0.8f, 1.8f, 2.2f};
constexpr float kHorseHalfLength = 1.1f;

struct Course : StandaloneServices, ::testing::Test {
    Course() {
        types.add<ContactLog>();
        engine.replace_scene("Course", 0, [&](Scene& scene) {
            Node& ground = scene.root().create_child("Ground");
            ground.local().scale = {240.0f, 1.0f, 240.0f};
            auto& box = ground.add_component<BoxCollider>();
            box.set_center({0.0f, -0.05f, 0.0f});
            box.set_size({1.0f, 0.1f, 1.0f});
            log_contacts(ground);
        });
        Node& horse_node = engine.create_node("Horse");
        auto& box = horse_node.add_component<BoxCollider>();
        box.set_center(kHorseCenter);
        box.set_size(kHorseSize);
        log_contacts(horse_node);
        horse = &horse_node.add_component<AnimalLocomotion>();
        horse->turnSpeed = 100000.0f; // straight lines
    }

    Node& solid(const char* name, glm::vec3 position, glm::vec3 size, float heading = 0.0f) {
        Node& node = engine.create_node(name);
        node.set_position(position);
        node.set_rotation(rotation_for_heading(heading));
        auto& box = node.add_component<BoxCollider>();
        box.set_center({0.0f, size.y / 2.0f, 0.0f});
        box.set_size(size);
        log_contacts(node);
        return node;
    }
    Node& hurdle(float z) { return solid("Hurdle", {0.0f, 0.0f, z}, {3.0f, 1.0f, 0.3f}); }
    Node& fence(float z) { return solid("Fence", {0.0f, 0.0f, z}, {3.0f, 1.2f, 0.2f}); }

    void log_contacts(Node& node) {
        auto& contacts = node.add_component<ContactLog>();
        contacts.journal = &journal;
        contacts.stamp_frame = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Holds the forward key until the horse's centre passes z or the frames run out.
    void run_until(float z, int most) {
        engine.input().set_key(Key::Up, true);
        for (int i = 0; i < most && horse->node().position().z < z; ++i)
            frames(1);
    }
    float z() const { return horse->node().position().z; }

    Journal journal;
    Engine engine{services()};
    PhysicsWorld physics{engine};
    AnimalLocomotion* horse = nullptr;
};

TEST_F(Course, HurdleStopsAGallopingHorseThatDoesNotJumpAndBothHearOneCollision) {
    hurdle(10.0f);
    horse->SetSpeedIndex(5);
    run_until(20.0f, 180); // three seconds of galloping at it
    EXPECT_NEAR(z() + kHorseHalfLength, 10.0f - 0.15f, 0.005f) << "stopped at the hurdle's face";
    EXPECT_THAT(journal, ElementsAre("Horse.collide:Hurdle", "Hurdle.collide:Horse"))
        << "once while pressing on";

    // Backing away ends the contact; running in again is a second hit.
    journal.clear();
    engine.input().set_key(Key::Up, false);
    engine.input().set_key(Key::Down, true);
    frames(20);
    engine.input().set_key(Key::Down, false);
    EXPECT_THAT(journal, IsEmpty());
    run_until(20.0f, 60);
    EXPECT_THAT(journal, ElementsAre("Horse.collide:Hurdle", "Hurdle.collide:Horse"));
}

TEST_F(Course, AJumpTimedAtTheHurdleClearsItOneMistimedHitsItAndOneTooLateIsStopped) {
    enum class Outcome { Clears, ClipsOver, Stopped };
    struct Case {
        float jump_at; // the horse's centre when the player jumps
        Outcome outcome;
    };
    // At a gallop the horse's hooves are over one unit for 22 frames (2.9 units of its run); its box is 2.2
    // long and the hurdle 0.3 thick: a jump about 2.9 units before the hurdle clears it clean. Earlier, the
    // hind legs come down on the bar and slide off it; later, the horse runs into the bar and falls back.
    const Case cases[] = {{6.3f, Outcome::ClipsOver}, {6.95f, Outcome::Clears}, {7.6f, Outcome::Stopped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jump_at);
        journal.clear();
        Node& bar = hurdle(10.0f);
        horse->node().set_position({0.0f, 0.0f, 0.0f});
        horse->SetSpeedIndex(5);
        run_until(c.jump_at, 120);
        horse->Jump();
        EXPECT_FALSE(horse->grounded());
        run_until(14.0f, 120);
        engine.input().set_key(Key::Up, false);
        frames(60); // lands
        EXPECT_TRUE(horse->grounded());
        EXPECT_FLOAT_EQ(horse->node().position().y, 0.0f) << "back on the ground";
        switch (c.outcome) {
        case Outcome::Clears:
            EXPECT_GE(z(), 14.0f);
            EXPECT_THAT(journal, IsEmpty());
            break;
        case Outcome::ClipsOver:
            EXPECT_GE(z(), 14.0f);
            EXPECT_THAT(journal, ElementsAre("Horse.collide:Hurdle", "Hurdle.collide:Horse"));
            break;
        case Outcome::Stopped:
            EXPECT_NEAR(z() + kHorseHalfLength, 10.0f - 0.15f, 0.005f);
            ASSERT_GE(journal.size(), 2u);
            EXPECT_EQ(journal[0], "Horse.collide:Hurdle");
            EXPECT_EQ(journal[1], "Hurdle.collide:Horse");
            break;
        }
        engine.destroy(bar);
        frames(1);
    }
}

TEST_F(Course, JumpingAgainstAFenceDoesNotCarryTheHorseOverIt) {
    fence(6.0f);
    horse->SetSpeedIndex(5);
    run_until(20.0f, 60);
    for (int jump = 0; jump < 3; ++jump) {
        horse->Jump();
        run_until(20.0f, 60);
    }
    EXPECT_LT(z(), 6.0f);
}

TEST_F(Course, AWalkingHorseStopsAtAFenceAndSlidesAlongASlantedOne) {
    fence(6.0f);
    horse->SetSpeedIndex(1);
    run_until(20.0f, 400); // four seconds at a walk would take it 6.4 units
    EXPECT_NEAR(z() + kHorseHalfLength, 6.0f - 0.1f, 0.005f);
    EXPECT_THAT(journal, ElementsAre("Horse.collide:Fence", "Fence.collide:Horse"));
    EXPECT_FLOAT_EQ(horse->node().position().y, 0.0f) << "the ground and the fence do not lift it";

    // A long fence at 45 degrees across its path: the horse keeps moving but never gets to its far side.
    journal.clear();
    horse->node().set_position({0.0f, 0.0f, 20.0f});
    horse->node().set_rotation(rotation_for_heading(0.0f));
    Node& slanted = solid("Slanted", {0.0f, 0.0f, 30.0f}, {40.0f, 1.2f, 0.2f}, 45.0f);
    frames(1);
    horse->SetSpeedIndex(3);
    run_until(40.0f, 300); // five seconds at a trot: 20 units of way
    const glm::vec3 at = horse->node().position();
    const glm::vec3 across = slanted.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_LT(glm::dot(at - slanted.position(), across), 0.0f) << "still on the near side";
    EXPECT_LT(at.x, -4.0f) << "slid along it, not stuck at it";
    EXPECT_THAT(journal, ElementsAre("Horse.collide:Slanted", "Slanted.collide:Horse"));
}

TEST_F(Course, TriggersStillSeeTheMovingHorseAndDoNotHoldIt) {
    Node& gate = solid("Gate", {0.0f, 0.1f, 5.0f}, {3.0f, 2.0f, 0.5f}); // off the ground, which it would see
    gate.get_component<BoxCollider>()->set_trigger(true);
    horse->SetSpeedIndex(3);
    run_until(10.0f, 300);
    EXPECT_GE(z(), 10.0f);
    EXPECT_THAT(journal,
                ElementsAre("Gate.enter:Horse", "Horse.enter:Gate", "Gate.exit:Horse", "Horse.exit:Gate"));
}

TEST_F(Course, AHorseStartedInsideASolidWalksOutOfIt) {
    solid("Rock", {0.0f, 0.0f, 0.5f}, {2.0f, 1.0f, 2.0f});
    horse->SetSpeedIndex(3);
    run_until(8.0f, 200);
    EXPECT_GE(z(), 8.0f);
}

TEST_F(Course, AHorseLandingOnABlockStandsOnItAndCanJumpFromThere) {
    solid("Block", {0.0f, 0.0f, 6.0f}, {4.0f, 1.0f, 6.0f}); // top at 1, from z 3 to 9
    horse->SetSpeedIndex(5);
    engine.input().set_key(Key::Up, true);
    horse->Jump();
    run_until(5.5f, 120);
    engine.input().set_key(Key::Up, false);
    frames(60);
    EXPECT_TRUE(horse->grounded());
    EXPECT_NEAR(horse->node().position().y, 1.0f, 0.01f);
    horse->Jump();
    frames(10);
    EXPECT_GT(horse->node().position().y, 1.5f);
    frames(60);
    EXPECT_NEAR(horse->node().position().y, 1.0f, 0.01f) << "back on the block";
    run_until(20.0f, 180); // off its far end, down to the ground
    engine.input().set_key(Key::Up, false);
    frames(60);
    EXPECT_FLOAT_EQ(horse->node().position().y, 0.0f);
    EXPECT_GE(z(), 20.0f);
}

TEST_F(Course, ARivalSteeredAtAPointPastTheEdgeIsHeldThereAsTheHorseIs) {
    // The world's edge: a tall wall, its near face at z 18. The rival steers at a point far past it.
    solid("Edge", {0.0f, 0.0f, 20.0f}, {240.0f, 8.0f, 4.0f});
    Node& beyond = engine.create_node("Beyond");
    beyond.set_position({10.0f, 0.0f, 400.0f});
    Node& rival_node = engine.create_node("Rival");
    auto& box = rival_node.add_component<BoxCollider>();
    box.set_center(kHorseCenter);
    box.set_size(kHorseSize);
    auto& rival = rival_node.add_component<AnimalLocomotion>();
    rival.SetSpeedIndex(5);
    rival.SetAiTarget(beyond);
    horse->SetSpeedIndex(5);
    engine.input().set_key(Key::Up, true);
    frames(600); // ten seconds at a gallop: 80 units of way
    for (const Node* runner : {&rival_node, &horse->node()}) {
        SCOPED_TRACE(runner->name());
        EXPECT_LT(runner->position().z, 18.0f - kHorseHalfLength + 0.01f);
        EXPECT_GT(runner->position().z, 18.0f - kHorseHalfLength - 0.5f)
            << "held at the wall, not short of it";
    }
    EXPECT_TRUE(rival.moving()) << "still pushing at its point";
}

TEST_F(Course, TheFollowingCameraComesInFrontOfAWallBehindTheHorseButNotOfATriggerOrAnotherHorse) {
    // The horse faces +Z with its back 4 from a wall; the camera's place is 6 behind it and 2.5 up.
    struct Case {
        const char* between;
        bool held;
    };
    const Case cases[] = {{"wall", true}, {"trigger", false}, {"horse", false}, {"nothing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        Node& in_the_way = engine.create_node(c.between);
        in_the_way.set_position({0.0f, 0.0f, -4.0f});
        if (std::string(c.between) != "nothing") {
            auto& box = in_the_way.add_component<BoxCollider>();
            box.set_center({0.0f, 4.0f, 0.0f});
            box.set_size({240.0f, 8.0f, 1.0f});
            box.set_trigger(std::string(c.between) == "trigger");
            if (std::string(c.between) == "horse") in_the_way.add_component<AnimalLocomotion>();
        }
        auto& rig = engine.create_node("Camera").add_component<OrbitCameraRig>();
        rig.target = &horse->node();
        frames(2);
        const glm::vec3 at = rig.node().position();
        if (c.held) {
            // In front of the wall's face at z -3.5, on the line from the look point to the camera's place.
            EXPECT_NEAR(at.z, -3.5f + 0.3f, 0.01f);
            EXPECT_NEAR(at.y, rig.lookHeight + (rig.height - rig.lookHeight) * (3.2f / rig.distance), 0.01f);
        } else {
            EXPECT_NEAR(at.z, -rig.distance, 1e-3f);
            EXPECT_NEAR(at.y, rig.height, 1e-3f);
        }
        // The wall gone, it eases back to its place.
        engine.destroy(in_the_way);
        frames(120);
        EXPECT_NEAR(rig.node().position().z, -rig.distance, 0.01f);
        engine.destroy(rig.node());
        frames(1);
    }
}

} // namespace
} // namespace yearling
