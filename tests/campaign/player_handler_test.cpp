// The player horse's goals: coins and checkpoints toward each level's goal, finishes and the race rival, the
// race rank, picks, the tutorial steps and the jump stop.
#include <fmt/format.h>
#include <string>
#include <vector>

#include "campaign/gameplay_scene.hpp"
#include "campaign/player_handler_script.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/physics/box_collider.hpp"

namespace yearling::testing {
namespace {

// Drives the player horse's behaviour through the goals of different levels, sending trigger
// contacts straight to it instead of moving bodies together. begin() loads a level, wires up the
// horse, a rival, the tutorial nodes and a joystick, and starts play. A test then makes tagged
// items, sends contacts or button presses, and looks at the dialogs, the items and the stored
// profile. Delayed results are bracketed at 60 frames a second, with one check just before the
// moment and one just after.
class PlayerGoals : public GameplayTest {
protected:
    // Loads the level, puts the behaviour on the horse (and on a rival "AI" as target 0 of race levels) and
    // begins play.
    void begin(int level) {
        load_level(level);
        add_player_handler();
        Node& player = node("/Player");
        Node& tutorial = node("/Canvas/Tutorial");
        for (int i = 0; i < 5; ++i)
            hidden(tutorial, (fmt::format("Tut{}", i)).c_str());
        tutorial.child(4)->add_component<Text>();
        Node& rival = *target_group(level).child(0);
        rival.set_name("AI");
        // The rival carries the same behaviour and reports to the same handler, so a finish
        // contact can be sent to either horse.
        rival.add_component<PlayerHandlerScript>().Handler = &handler();
        Node& joystick = engine.create_node("Joystick");
        joystick.set_tag("Joystick");
        joystick.add_component<OnScreenJoystick>().target = &player;
        frames(2);   // the controller starts and shows the horse; the horse's behaviour starts a frame later
        frames(120); // the level opens out of black
        // Play begins here, so this has to follow the frames that start the controller and clear
        // the black image.
        handler().ObjectiveOkBtnClicked();
    }
    // Makes an item at the top of the scene. Most contacts go by the tag; the tutorial steps share
    // "Untagged" and are told apart by their names, "1" to "4".
    Node& item(const char* tag, const char* name = "Item") {
        Node& made = engine.create_node(name);
        made.set_tag(tag);
        return made;
    }
    // Delivers the contact at once, without a physics step, so effects that have no delay can be
    // checked on the next line.
    void enter(Node& other, const char* who = "/Player") { engine.send_trigger_enter(node(who), other); }
    void leave(Node& other) { engine.send_trigger_exit(node("/Player"), other); }
    PlayerHandlerScript& player() { return *node("/Player").get_component<PlayerHandlerScript>(); }
    bool completed() { return shown("/Canvas/CompleteDialog"); }
    bool failed() { return shown("/Canvas/FailDialog"); }
};

TEST_F(PlayerGoals, CoinsAndCheckpointsMeetEachLevelsGoalTwoSecondsLater) {
    struct Case {
        int level;
        std::vector<const char*> tags; // touched in order
        bool completes;
    };
    // Level 7 holds its one counter against a goal that depends on what was touched: three coins
    // and a checkpoint make 4 and meet the checkpoint goal, nine coins stay short of the coin goal
    // of 10, and three checkpoints with seven coins reach it. A "Complete" contact wins without
    // any count.
    const Case cases[] = {
        {2, {"Checkpoint"}, true}, // before any coin
        {2, {"Coin", "Coin", "Coin", "Coin"}, false},
        {2, {"Coin", "Coin", "Coin", "Coin", "Coin"}, true},
        {7, {"Coin", "Coin", "Coin", "Checkpoint"}, true}, // one counter for both
        {7, {"Coin", "Coin", "Coin", "Coin", "Coin", "Coin", "Coin", "Coin", "Coin"}, false},
        {7,
         {"Checkpoint", "Checkpoint", "Checkpoint", "Coin", "Coin", "Coin", "Coin", "Coin", "Coin", "Coin"},
         true},
        {5, {"Checkpoint", "Checkpoint", "Checkpoint", "Checkpoint"}, false},
        {5, {"Checkpoint", "Checkpoint", "Checkpoint", "Checkpoint", "Checkpoint"}, true},
        {5, {"Complete"}, true},
        {4, {"Complete"}, true},
        {6, {"Checkpoint"}, false},
        {6, {"Checkpoint", "Checkpoint"}, true},
        {9, {"Checkpoint", "Checkpoint", "Checkpoint"}, true},
        {1, {"Checkpoint", "Coin", "Checkpoint"}, false}, // no checkpoint goal
        {3, {"Coin", "Checkpoint"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.tags.size() << " contacts");
        begin(c.level);
        for (const char* tag : c.tags) {
            Node& touched = item(tag);
            enter(touched);
            EXPECT_FALSE(touched.active_self()) << tag;
        }
        // Coins and checkpoints each add one, while "Complete" adds none: its single contact
        // leaves 1 - 1 = 0. Reading tags[0] requires at least one tag in a case.
        EXPECT_EQ(player().coin_count(), c.tags.size() - (c.tags[0] == std::string("Complete") ? 1 : 0));
        frames(119);
        EXPECT_FALSE(completed());
        frames(2);
        EXPECT_EQ(completed(), c.completes);
        if (c.completes) {
            EXPECT_FALSE(shown("/Canvas/GameplayButtons"));
            EXPECT_FALSE(shown("/Canvas/BlackImg")); // the fade is over
        }
    }
}

TEST_F(PlayerGoals, ACoinPastTheGoalDoesNotRestartTheChain) {
    begin(2);
    for (int i = 0; i < 5; ++i)
        enter(item("Coin"));
    frames(60);
    enter(item("Coin"));
    // This makes 121 frames since the fifth coin but 61 since the sixth; a chain restarted by the
    // sixth would still be waiting.
    frames(61);
    EXPECT_TRUE(completed());
    EXPECT_EQ(read(profile(), keys::Cash), 2500);
}

TEST_F(PlayerGoals, TheRivalReachingTheFinishFirstFailsTheRace) {
    for (const int level : {3, 8, 10}) {
        SCOPED_TRACE(level);
        begin(level);
        Node& rival = *target_group(level).child(0);
        Node& finish = item("Complete", "Finish");
        EXPECT_TRUE(rival.child(0)->active_self()); // shown when the race began
        engine.send_trigger_enter(rival, finish);
        EXPECT_TRUE(failed());
        EXPECT_FALSE(finish.active_self());
        EXPECT_FALSE(rival.child(0)->active_self());
        // Longer than the two-second completion chain, so a win started by the same contact would
        // have shown by now.
        frames(3 * 60);
        EXPECT_FALSE(completed());
    }
    begin(8);
    enter(item("Complete", "Finish"));
    frames(121);
    EXPECT_TRUE(completed());
    EXPECT_FALSE(failed());
}

TEST_F(PlayerGoals, RaceRankComparesDistancesToTheNextRoutePoint) {
    begin(3);
    Node& route = *level_node(3).child(4);
    const glm::vec3 points[] = {{0, 0, 10}, {0, 0, 20}};
    for (const glm::vec3& at : points)
        route.create_child("R").local().position = at;
    Node& horse = node("/Player");
    Node& rival = *target_group(3).child(0);
    // Places both horses and runs one frame, in which the rank text and the route point are
    // brought up to date.
    auto rank_after = [&](glm::vec3 horse_at, glm::vec3 rival_at) {
        horse.set_position(horse_at);
        rival.set_position(rival_at);
        frames(1);
        return text_of("/Canvas/RankText");
    };
    EXPECT_EQ(rank_after({3, 0, 10}, {-3, 0, 10}), "2nd"); // equal distances
    // The horse is 3 from the first point and the rival 10, so the horse leads, but 3 is still too
    // far for the route to move on.
    EXPECT_EQ(rank_after({0, 0, 7}, {0, 0, 0}), "1st");
    EXPECT_EQ(player().route_point(), 0);
    EXPECT_EQ(rank_after({0, 0, 11}, {0, 0, 0}), "1st"); // within 2: on to the next point
    EXPECT_EQ(player().route_point(), 1);
    EXPECT_EQ(rank_after({0, 0, 21}, {0, 0, 0}), "1st");
    EXPECT_EQ(player().route_point(), 1); // never past the last point
    // Both are measured to the horse's next point, now (0, 0, 20): 8 against 1 gives 2nd. Measured
    // to the first point it would be 2 against 11, and the horse would lead.
    EXPECT_EQ(rank_after({0, 0, 12}, {0, 0, 21}), "2nd");
}

TEST_F(PlayerGoals, TheDestinationAppearsOnlyAtTheThirdGhost) {
    begin(4);
    Node& destination = *level_node(4).child(4);
    hidden(destination, "Marker");
    hidden(destination, "Finish");
    player().PickBtnClicked(); // nothing in reach
    EXPECT_EQ(player().ghost_pick_count(), 0);
    for (int ghost = 1; ghost <= 3; ++ghost) {
        Node& spirit = item("Ghost", "Ghost");
        enter(spirit);
        EXPECT_TRUE(shown("/Canvas/PickBtn"));
        // Checked before the pick, so in the third round two ghosts are already picked and the
        // destination is still hidden.
        EXPECT_FALSE(destination.active_self()) << ghost;
        player().PickBtnClicked();
        EXPECT_FALSE(spirit.active_self());
        EXPECT_FALSE(shown("/Canvas/PickBtn"));
        EXPECT_TRUE(shown("/Player/GhostinJaw"));
    }
    EXPECT_TRUE(destination.active_self());
    EXPECT_TRUE(destination.child(1)->active_self());

    Node& away = item("Ghost", "Ghost");
    enter(away);
    leave(away);
    EXPECT_FALSE(shown("/Canvas/PickBtn"));
    player().PickBtnClicked(); // forgotten on leaving
    EXPECT_TRUE(away.active_self());
}

TEST_F(PlayerGoals, ThePowerItemOfLevelTwoCompletesAtOnceAndGivesSkillTwo) {
    begin(2);
    Node& stone = item("power", "PowerStone");
    enter(stone);
    player().PickBtnClicked();
    EXPECT_FALSE(stone.active_self());
    // No frame has run since the pick, so this win does not wait for the two-second chain.
    EXPECT_TRUE(completed());
    EXPECT_FALSE(shown("/Canvas/BlackImg"));
    // Despite the key's name, 1 is the value stored once the skill is given.
    EXPECT_EQ(read(profile(), keys::skill_locked(2)), 1);

    begin(5); // elsewhere the power item is not picked
    Node& other = item("power", "PowerStone");
    enter(other);
    player().PickBtnClicked();
    EXPECT_TRUE(other.active_self());
    EXPECT_FALSE(completed());
}

TEST_F(PlayerGoals, APlantIsPickedOnAnyLevel) {
    begin(9);
    Node& plant = item("Plant", "Plant");
    MinimapMarker& marker = plant.add_component<MinimapMarker>();
    enter(plant);
    player().PickBtnClicked();
    EXPECT_FALSE(plant.active_self());
    EXPECT_FALSE(marker.isActive);
    EXPECT_TRUE(shown("/Player/PlantinJaw"));
}

TEST_F(PlayerGoals, TutorialStepsLeadToTheEnd) {
    // Set before begin(), which loads the level; the test uses children of the target group up to
    // index 3.
    targets[0] = 4;
    begin(1);
    Node& steps = target_group(1);
    EXPECT_TRUE(shown("/Canvas/Tutorial"));
    Node& one = item("Untagged", "1");
    enter(one);
    EXPECT_FALSE(one.active_self());
    EXPECT_TRUE(steps.child(1)->active_self());
    EXPECT_TRUE(node("/Canvas/Tutorial").child(2)->active_self());
    EXPECT_EQ(node("/Canvas/Tutorial").child(4)->get_component<Text>()->text,
              "Collect checkpoint using jump.");
    // Hidden first, so that finding it active afterwards proves the contact showed it.
    steps.child(2)->set_active(false);
    enter(item("Untagged", "2"));
    EXPECT_TRUE(steps.child(2)->active_self());
    steps.child(3)->set_active(false);
    enter(item("Untagged", "3"));
    EXPECT_TRUE(steps.child(3)->active_self());
    enter(item("Untagged", "4"));
    EXPECT_EQ(node("/Canvas/Tutorial").child(4)->get_component<Text>()->text, "Tutorial Complete.");
    frames(119);
    EXPECT_FALSE(completed());
    frames(2);
    EXPECT_TRUE(completed());
}

TEST_F(PlayerGoals, TheTutorialPowerButtonReleasesTheObjectsAndCompletesInThreeSeconds) {
    targets[0] = 4;
    begin(1);
    Node& last = *target_group(1).child(3);
    last.set_active(false);
    Node& objects = *last.child(0);
    Rigidbody& crate = objects.create_child("Crate").add_component<Rigidbody>();
    crate.set_kinematic(true);
    player().PowerBtnTutorialClicked();
    frames(59);
    EXPECT_TRUE(crate.is_kinematic());
    frames(2);
    EXPECT_FALSE(crate.is_kinematic());
    EXPECT_TRUE(last.active_self());
    // 59 + 2 + 117 = 178 frames fall short of 3 s, and three more make 181. The wait counts from
    // the press, not from the release of the crate at one second.
    frames(117);
    EXPECT_FALSE(completed());
    frames(3);
    EXPECT_TRUE(completed());
}

TEST_F(PlayerGoals, TheJumpStopSwapsTheHorsesModel) {
    begin(6);
    Node& horse = node("/Player");
    Node& model0 = horse.create_child("Model0");
    Node& model1 = horse.create_child("Model1");
    Node& model2 = horse.create_child("Model2");
    model2.set_active(false);
    // The new children sit at the end; move them to the front, as the scene's horse root has them.
    model0.set_parent(nullptr);
    model1.set_parent(nullptr);
    model2.set_parent(nullptr);
    Node& root = engine.create_node("HorseRoot");
    model0.set_parent(&root);
    model1.set_parent(&root);
    model2.set_parent(&root);
    // The horse goes in last, leaving the models as children 0 to 2 of the shared root.
    horse.set_parent(&root);
    Node& stop = item("JumpStop", "JumpStop");
    // The horse's path changed with its new parent, so the default "/Player" would no longer name
    // it.
    enter(stop, "/HorseRoot/Player");
    EXPECT_FALSE(stop.active_self());
    EXPECT_TRUE(shown("/Canvas/BlackImg"));
    // The swap is done just after one second, and the black image is gone just after two.
    frames(61);
    EXPECT_FALSE(model0.active_self());
    EXPECT_FALSE(model1.active_self());
    EXPECT_TRUE(model2.active_self());
    EXPECT_EQ(node("/Joystick").get_component<OnScreenJoystick>()->target.get(), &model2);
    frames(60);
    EXPECT_FALSE(shown("/Canvas/BlackImg"));
}

} // namespace
} // namespace yearling::testing
