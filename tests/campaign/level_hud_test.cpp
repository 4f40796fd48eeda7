// The HUD lines each level shows for its own goal, the kill counter only where kills are the goal, and the
// pace button whose label says what the next press does.
#include <string>
#include <vector>

#include "campaign/hud_scene.hpp"

namespace yearling::testing {
namespace {

GoalProgress pickups(int n) {
    GoalProgress out;
    out.pickups = n;
    return out;
}
GoalProgress spirits(int n) {
    GoalProgress out;
    out.spirits = n;
    return out;
}
GoalProgress markers(int n) {
    GoalProgress out;
    out.tutorial_steps = n;
    return out;
}
GoalProgress rival_left(float metres) {
    GoalProgress out;
    out.rival_left = metres;
    return out;
}

TEST(GoalLines, EachGoalKindCountsWhatItsLevelIsWonBy) {
    struct Case {
        int level;
        GoalProgress progress;
        std::vector<HudLine> expected;
    };
    const Case cases[] = {
        {1, markers(2), {{"Markers", "2 / 4"}}},
        {2, pickups(3), {{"Coins", "3 / 5"}}}, // its one checkpoint wins when reached: no count
        {3, rival_left(40.0f), {}},            // the first race shows the rank instead
        {4, spirits(1), {{"Spirits", "1 / 3"}}},
        {5, pickups(4), {{"Checkpoints", "4 / 5"}}},
        {6, pickups(1), {{"Checkpoints", "1 / 2"}}},
        // Coins and checkpoints share one counter: 3 coins and a checkpoint win level 7.
        {7, pickups(3), {{"Coins", "3 / 10"}, {"Checkpoints", "3 / 4"}}},
        {8, rival_left(36.2f), {{"Rival", "37 m to go"}}},
        {8, rival_left(0.0f), {{"Rival", "finished"}}},
        {8, GoalProgress(), {}}, // no rival in the level: nothing to show
        {9, pickups(2), {{"Checkpoints", "2 / 3"}}},
        {10, rival_left(120.0f), {{"Rival", "120 m to go"}}},
        {0, pickups(3), {}},
        {11, pickups(3), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(goal_lines(c.level, c.progress), c.expected);
    }
}

TEST(GoalLines, TheRivalsWayLeftFollowsItsRouteFromTheNextPoint) {
    const std::vector<glm::vec3> route{{0, 0, 10}, {10, 0, 10}, {10, 5, 30}};
    EXPECT_FLOAT_EQ(route_left({0, 0, 0}, route, 0), 10.0f + 10.0f + 20.0f);
    EXPECT_FLOAT_EQ(route_left({10, 0, 14}, route, 2), 16.0f); // height does not count
    EXPECT_FLOAT_EQ(route_left({10, 9, 30}, route, 2), 0.0f);
    EXPECT_FLOAT_EQ(route_left({0, 0, 0}, route, 7), 0.0f);
    EXPECT_FLOAT_EQ(route_left({0, 0, 0}, {}, 0), 0.0f);
}

TEST_F(HudTest, TheKillCounterShowsOnlyOnTheHuntsAndKeepsItsText) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        open(level);
        play();
        frames(1);
        const bool hunt = level == 6 || level == 7 || level == 9;
        EXPECT_EQ(shown("/Canvas/Kills"), hunt);
        EXPECT_EQ(text_of("/Canvas/TargetCount"), "0 / 3");
    }
}

TEST_F(HudTest, TheLinesFollowTheRunsProgress) {
    open(4);
    play();
    frames(1);
    EXPECT_EQ(goal_lines_shown(), std::vector<std::string>{"Spirits 0 / 3"});
    Node& ghost = item("Ghost", "Ghost");
    touch(ghost);
    horse().PickBtnClicked();
    frames(1);
    EXPECT_EQ(goal_lines_shown(), std::vector<std::string>{"Spirits 1 / 3"});

    open(7);
    play();
    touch(item("Coin", "Coin"));
    touch(item("Checkpoint", "Checkpoint"));
    frames(1);
    EXPECT_EQ(goal_lines_shown(), (std::vector<std::string>{"Coins 2 / 10", "Checkpoints 2 / 4"}));

    open(10); // the rival stands at (3, 0, 0) before a route of three points 10 apart
    frames(1);
    EXPECT_EQ(goal_lines_shown(), std::vector<std::string>{"Rival 30 m to go"});
}

TEST_F(HudTest, ThePaceButtonSaysWhatThePressWillDo) {
    struct Look {
        const char* label;
        bool pressable;
        const char* gait;
        int speed_index;
    };
    struct Case {
        int level;
        std::vector<Look> looks; // at the start, then after each press of the button
    };
    const Case cases[] = {
        {1,
         {{"Walk", true, "now trotting", 3},
          {"Walking", false, "now walking", 1}, // a second press would do nothing: it cannot be pressed
          {"Walking", false, "now walking", 1}}},
        {2,
         {{"Walk", true, "now galloping", 5},
          {"Gallop", true, "now walking", 1},
          {"Walk", true, "now galloping", 5},
          {"Gallop", true, "now walking", 1}}},
        {10, {{"Walk", true, "now galloping", 5}, {"Gallop", true, "now walking", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        open(c.level);
        play();
        for (std::size_t press = 0; press < c.looks.size(); ++press) {
            SCOPED_TRACE(press);
            if (press > 0) run_button().click();
            frames(1);
            const Look& look = c.looks[press];
            EXPECT_EQ(text_of("/Canvas/RunBtn/Label"), look.label);
            EXPECT_EQ(run_button().interactable, look.pressable);
            EXPECT_EQ(text_of("/Canvas/RunBtn/Gait"), look.gait);
            EXPECT_EQ(speed_index(), look.speed_index);
        }
    }
}

TEST(PaceButton, TheLabelRuleMatchesWhatRunDoesOnEveryLevel) {
    for (int level = 0; level <= 11; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(run_control_look(level, 0).label, "Walk");
        EXPECT_TRUE(run_control_look(level, 0).pressable);
        const RunControlLook walking = run_control_look(level, 1);
        EXPECT_EQ(walking.pressable, level != 1);
        EXPECT_EQ(walking.label, level == 1 ? "Walking" : "Gallop");
    }
}

} // namespace
} // namespace yearling::testing
