// The horse's platform components: locomotion, joystick, camera rig, minimap, navigation.
#include <glm/geometric.hpp>

#include "engine_fixture.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/controls/navigation_agent.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/controls/orbit_camera_rig.hpp"
#include "platform/controls/steering.hpp"
#include "platform/ui/event_trigger.hpp"

namespace yearling::testing {
namespace {

using Controls = EngineTest;

// Gaits run from 1 to 5. Values outside are pulled to the nearest end, so 0 walks and 9 gallops.
TEST_F(Controls, SpeedIndexPicksTheGaitAndIsClamped) {
    auto& horse = engine.create_node("Horse").add_component<AnimalLocomotion>();
    struct Case {
        int index, expected_index;
        float expected_speed;
    };
    // The expected speeds are read from the component's own fields, so retuning a gait does not
    // break the test.
    const Case cases[] = {{1, 1, horse.walkSpeed},
                          {3, 3, horse.trotSpeed},
                          {5, 5, horse.gallopSpeed},
                          {0, 1, horse.walkSpeed},
                          {9, 5, horse.gallopSpeed}};
    for (const Case& c : cases) {
        horse.SetSpeedIndex(c.index);
        EXPECT_EQ(horse.speed_index(), c.expected_index) << c.index;
        EXPECT_FLOAT_EQ(horse.current_speed(), c.expected_speed) << c.index;
    }
}

TEST_F(Controls, KeysMoveTheHorseRelativeToTheCameraHeading) {
    Node& camera = engine.create_node("Camera");
    camera.set_rotation(rotation_for_heading(90.0f)); // looking along +X
    Node& horse = engine.create_node("Horse");
    auto& locomotion = horse.add_component<AnimalLocomotion>();
    locomotion.camera = &camera;
    locomotion.turnSpeed = 100000.0f; // turn at once so the path is easy to check
    locomotion.SetSpeedIndex(5);
    engine.input().set_key(Key::Up, true);
    frames(61);
    EXPECT_GT(horse.position().x, 7.0f) << "forward is the camera's forward";
    // The horse starts at z = 0 and must not drift sideways. A slow turn would carry it along a
    // curve and leave z off zero, hence the huge turnSpeed.
    EXPECT_NEAR(horse.position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(heading_degrees(horse.rotation()), 90.0f, 1e-3f);
    EXPECT_TRUE(locomotion.moving());
    engine.input().set_key(Key::Up, false);
    // Taken after the key is released but before another frame runs. The exact comparison below
    // therefore allows no gliding at all, not even in the first frame.
    const glm::vec3 stopped = horse.position();
    frames(10);
    EXPECT_EQ(horse.position(), stopped);
}

TEST_F(Controls, AiControlRunsToItsTargetAndStops) {
    Node& goal = engine.create_node("Goal");
    goal.set_position({0, 0, 10});
    auto& locomotion = engine.create_node("Horse").add_component<AnimalLocomotion>();
    // Setting a target also switches aiControl on; the test never sets that flag itself.
    locomotion.SetAiTarget(&goal);
    EXPECT_TRUE(locomotion.aiControl);
    frames(300);
    // The stop distance is read from the component, with 0.2 allowed on top, so the test does not
    // depend on the exact spot where the horse halts.
    EXPECT_LT(glm::length(locomotion.node().position() - goal.position()), locomotion.aiStopDistance + 0.2f);
    EXPECT_FALSE(locomotion.moving());
}

TEST_F(Controls, AnAnimalThePlayerDoesNotRideTakesNoKeysOrStickOnlyItsAiTarget) {
    Node& rival = engine.create_node("Rival");
    auto& locomotion = rival.add_component<AnimalLocomotion>();
    // Both ways of steering, the held key and the stick, are offered below, and neither may move
    // the animal while this is false.
    locomotion.playerInput = false;
    locomotion.SetSpeedIndex(5);
    engine.input().set_key(Key::Up, true);
    locomotion.set_stick({0.0f, 1.0f});
    frames(30);
    EXPECT_EQ(rival.position(), glm::vec3(0.0f)) << "the held key moved it";
    EXPECT_FALSE(locomotion.moving());

    // Its AI target still runs it; once the target is taken away it stands, the key still held.
    Node& goal = engine.create_node("Goal");
    goal.set_position({10, 0, 0});
    locomotion.SetAiTarget(&goal);
    frames(60);
    EXPECT_GT(rival.position().x, 3.0f);
    // An empty handle takes the target away. The Up key is still down, so a fall back to player
    // input would show as movement in the next thirty frames.
    locomotion.SetAiTarget(Handle<Node>());
    const glm::vec3 stopped = rival.position();
    frames(30);
    EXPECT_EQ(rival.position(), stopped);
}

TEST_F(Controls, JumpLeavesTheGroundAndLandsWhereItStarted) {
    Node& horse = engine.create_node("Horse");
    // Starts above zero, so that landing at y = 0 instead of at the starting height would be
    // noticed.
    horse.set_position({0, 2, 0});
    auto& locomotion = horse.add_component<AnimalLocomotion>();
    frames(1);
    locomotion.Jump();
    // Ten frames are about a sixth of a second: the horse must still be in the air, at least half
    // a unit above its start. The 120 frames after that leave about two seconds for landing.
    frames(10);
    EXPECT_GT(horse.position().y, 2.5f);
    EXPECT_FALSE(locomotion.grounded());
    frames(120);
    EXPECT_TRUE(locomotion.grounded());
    EXPECT_FLOAT_EQ(horse.position().y, 2.0f);
}

TEST_F(Controls, JoystickDragSetsTheSharedFlagAndSteersItsTarget) {
    // The flag is static and outlives any one joystick. It is set beforehand so that the check
    // after the first frame proves it was cleared and not merely false already.
    OnScreenJoystick::drag_flag = true;
    Node& stick = engine.create_node("Joystick");
    auto& joystick = stick.add_component<OnScreenJoystick>();
    Node& horse = engine.create_node("Horse");
    auto& locomotion = horse.add_component<AnimalLocomotion>();
    locomotion.turnSpeed = 100000.0f;
    joystick.SetTarget(&horse);
    frames(1);
    EXPECT_FALSE(OnScreenJoystick::drag_flag) << "cleared when a joystick first runs";

    // Screen y grows downwards, so going from 600 to 460 is a drag of 140 upwards. It gives a
    // stick y of +1, which is capped there however far the drag goes.
    engine.send_pointer(stick, Engine::PointerHook::Down, {{100, 600}, {}});
    engine.send_pointer(stick, Engine::PointerHook::Drag,
                        {{100, 460}, {}}); // straight up, past full deflection
    EXPECT_TRUE(OnScreenJoystick::drag_flag);
    EXPECT_FLOAT_EQ(joystick.stick().y, 1.0f);
    frames(30);
    // No camera is assigned to this horse, and stick up then moves it along +Z.
    EXPECT_GT(horse.position().z, 1.0f);
    engine.send_pointer(stick, Engine::PointerHook::Up, {{100, 460}, {}});
    EXPECT_FALSE(OnScreenJoystick::drag_flag);

    // Re-targeted, it drives a plain node directly.
    Node& other = engine.create_node("Other");
    // This node has no AnimalLocomotion, so the joystick has to move the node itself.
    joystick.SetTarget(&other);
    engine.send_pointer(stick, Engine::PointerHook::Down, {{100, 600}, {}});
    engine.send_pointer(stick, Engine::PointerHook::Drag, {{100, 460}, {}});
    frames(30);
    EXPECT_GT(other.position().z, 0.5f);
    engine.send_pointer(stick, Engine::PointerHook::Up, {{100, 460}, {}});

    // A model inside the horse is steered through the horse that carries it.
    Node& model = horse.create_child("Model");
    joystick.SetTarget(&model);
    // The horse has already moved in the first part, so the check below measures from here instead
    // of from the origin.
    const float horse_z = horse.position().z;
    engine.send_pointer(stick, Engine::PointerHook::Down, {{100, 600}, {}});
    engine.send_pointer(stick, Engine::PointerHook::Drag, {{100, 460}, {}});
    frames(30);
    EXPECT_GT(horse.position().z, horse_z + 1.0f);
    // The model keeps its place inside the horse; moving it as well would pull it away from the
    // node that carries it.
    EXPECT_EQ(model.local().position, glm::vec3(0.0f));
}

TEST_F(Controls, JoystickDragRemovesItsNodesEventTriggerOnlyWhileTheLevelKeyReadsOne) {
    // The level is looked up under the selected mode: mode 2 with level 4 stores CurrentLevel2 = 4
    // and the trigger stays. A key that is not stored counts as level one, so the trigger goes.
    struct Case {
        int selected_mode;
        int level_value; // stored under "CurrentLevel" + mode; 0: not stored
        bool removed;
    };
    const Case cases[] = {{1, 0, true}, {2, 0, true}, {1, 1, true}, {1, 3, false}, {2, 4, false}};
    for (const Case& c : cases) {
        store.set_int("SelectedMode", c.selected_mode);
        if (c.level_value) store.set_int("CurrentLevel" + std::to_string(c.selected_mode), c.level_value);
        // The scene is rebuilt for each case, because an earlier case may have removed the trigger
        // from its joystick.
        scene([&](Scene& s) {
            Node& n = s.root().create_child("Joystick");
            n.add_component<EventTrigger>();
            n.add_component<OnScreenJoystick>();
        });
        frames(1);
        engine.send_pointer(node("/Joystick"), Engine::PointerHook::Drag, {{10, 10}, {}});
        frames(1);
        EXPECT_EQ(node("/Joystick").get_component<EventTrigger>() == nullptr, c.removed)
            << c.selected_mode << " " << c.level_value;
        // Empties the store between cases. Otherwise a row with level 0 placed after one that
        // stored a level would read the old value instead of a missing key.
        store = MemoryProfileStore{};
    }
}

TEST_F(Controls, OrbitRigStandsBehindItsTargetAtTheSetAngle) {
    struct Case {
        float set, expected;
    };
    // Angles wrap into the range from 0 up to but not including 360: 450 - 360 = 90, -90 + 360 =
    // 270, and 360 becomes 0.
    const Case cases[] = {{0, 0}, {90, 90}, {450, 90}, {-90, 270}, {360, 0}};
    Node& target = engine.create_node("Target");
    target.set_position({5, 0, 5});
    auto& rig = engine.create_node("Camera").add_component<OrbitCameraRig>();
    rig.target = &target;
    // With no smoothing, two frames are enough for the rig to stand exactly at its place, which
    // the tight tolerances below rely on.
    rig.followSharpness = 0.0f;
    for (const Case& c : cases) {
        rig.set_horizontal_axis(c.set);
        EXPECT_FLOAT_EQ(rig.horizontal_axis(), c.expected) << c.set;
    }
    rig.set_horizontal_axis(90.0f); // behind a target heading along +X is at -X
    frames(2);
    const glm::vec3 at = rig.node().position();
    // Heading 90 looks along +X, so behind is the target's x minus the distance. The target stands
    // at y = 0, so the rig's y is simply its height.
    EXPECT_NEAR(at.x, 5.0f - rig.distance, 1e-4f);
    EXPECT_NEAR(at.z, 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, rig.height, 1e-4f);
    EXPECT_NEAR(heading_degrees(rig.node().rotation()), 90.0f, 1e-3f) << "faces the target";
}

TEST_F(Controls, MinimapShowsOnlyEnabledActiveMarkersInRange) {
    Node& player = engine.create_node("Player");
    auto& map = player.add_component<Minimap>();
    map.player = &player;
    map.range = 50.0f;
    struct Case {
        const char* name;
        glm::vec3 at;
        bool enabled, flag, node_active, shown;
    };
    // Apart from "near", each marker fails in exactly one respect: the component's enabled switch,
    // its isActive flag, its node's active state, or the distance, 100 against a range of 50.
    const Case cases[] = {{"near", {10, 0, 0}, true, true, true, true},
                          {"disabled", {10, 0, 0}, false, true, true, false},
                          {"flag cleared", {10, 0, 0}, true, false, true, false},
                          {"hidden node", {10, 0, 0}, true, true, false, false},
                          {"far", {100, 0, 0}, true, true, true, false}};
    for (const Case& c : cases) {
        Node& n = engine.create_node(c.name);
        n.set_position(c.at);
        auto& marker = n.add_component<MinimapMarker>();
        marker.enabled = c.enabled;
        marker.isActive = c.flag;
        n.set_active(c.node_active);
    }
    std::vector<std::string> shown;
    for (const auto& blip : map.blips())
        shown.push_back(blip.marker->node().name());
    EXPECT_THAT(shown, ::testing::ElementsAre("near"));
    // Offsets are fractions of the range: 10 / 50 = 0.2.
    EXPECT_FLOAT_EQ(map.blips()[0].offset.x, 0.2f);
}

TEST_F(Controls, NavigationAgentWalksToItsDestinationAndStops) {
    auto& agent = engine.create_node("Deer").add_component<NavigationAgent>();
    agent.speed = 2.0f;
    // With no stopping distance the agent must end on the destination itself, so the later checks
    // can compare with 4 closely.
    agent.stoppingDistance = 0.0f;
    frames(1);
    EXPECT_TRUE(agent.has_arrived()) << "starts at its own position";
    agent.set_destination({0, 0, 4});
    frames(60);
    // Sixty frames are one second, and at speed 2 that is half of the way to z = 4. The next 120
    // frames are twice what the rest needs, so overshooting would show.
    EXPECT_NEAR(agent.node().position().z, 2.0f, 0.05f);
    frames(120);
    EXPECT_TRUE(agent.has_arrived());
    EXPECT_NEAR(agent.node().position().z, 4.0f, 1e-4f);
    // Giving the agent its own position as destination is how to halt it; no separate stop call is
    // used here.
    agent.set_destination(agent.node().position()); // stop where it stands
    frames(10);
    EXPECT_NEAR(agent.node().position().z, 4.0f, 1e-4f);
}

} // namespace
} // namespace yearling::testing
