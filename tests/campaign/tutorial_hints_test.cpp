// The tutorial teaches step by step: the power button appears only at the step whose text asks for it, and
// each hint goes once its step is done.
#include <string>
#include <vector>

#include "campaign/hud_scene.hpp"

namespace yearling::testing {
namespace {

class TutorialTest : public HudTest {
protected:
    void SetUp() override {
        targets[0] = 4; // the four steps
        open(1);
        frames(120); // the level opens out of black
        play();
    }
    bool hint(const char* name) { return shown(("/Canvas/Tutorial/" + std::string(name)).c_str()); }
    std::string tutorial_text() { return text_of("/Canvas/Tutorial/TutorialText"); }
    void reach(const char* step) {
        Node& marker = item("Untagged", step);
        touch(marker);
    }
    Node& power() { return node("/Canvas/Tutorial/PowerBtn"); }
};

TEST_F(TutorialTest, ThePowerButtonWaitsForTheStepThatAsksForIt) {
    struct Step {
        const char* reached; // nullptr: as play begins
        bool walk, run, jump, power;
        const char* text;
    };
    const Step steps[] = {
        {nullptr, true, true, false, false, TutorialHints::kFollowText},
        {"1", false, true, true, false, "Collect checkpoint using jump."},
        {"2", false, false, false, false, TutorialHints::kFollowText},
        {"3", false, false, false, true, TutorialHints::kPowerText},
        {"4", false, false, false, false, "Tutorial Complete."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.reached ? s.reached : "start");
        if (s.reached) reach(s.reached);
        EXPECT_EQ(hint("Hint1"), s.walk);
        EXPECT_EQ(hint("Hint2"), s.run);
        EXPECT_EQ(hint("Hint3"), s.jump);
        EXPECT_EQ(power().active_self(), s.power);
        EXPECT_EQ(tutorial_text(), s.text);
    }
    EXPECT_EQ(horse().tutorial_steps(), 4);
    frames(121);
    EXPECT_TRUE(shown("/Canvas/CompleteDialog"));
}

TEST_F(TutorialTest, PressingPowerAtItsStepEndsTheTutorialAndTheButtonGoes) {
    reach("1");
    reach("2");
    reach("3");
    ASSERT_TRUE(power().active_self());
    horse().PowerBtnTutorialClicked();
    EXPECT_FALSE(power().active_self());
    frames(60 + 120 + 2);
    EXPECT_EQ(tutorial_text(), "Tutorial Complete.");
    EXPECT_TRUE(shown("/Canvas/CompleteDialog"));
}

TEST_F(TutorialTest, ThePaceHintGoesWhenThePaceButtonIsPressed) {
    EXPECT_TRUE(hint("Hint2"));
    run_button().click();
    EXPECT_FALSE(hint("Hint2"));
    EXPECT_TRUE(hint("Hint1")); // still to walk to the first marker
}

TEST_F(TutorialTest, AMarkerReachedTwiceOrOutOfTurnChangesNothingMore) {
    reach("1");
    reach("1");
    EXPECT_TRUE(hint("Hint3"));
    EXPECT_FALSE(power().active_self());
    reach("Crate"); // a name that is no step
    EXPECT_EQ(horse().tutorial_steps(), 1);
    EXPECT_EQ(tutorial_text(), "Collect checkpoint using jump.");
}

} // namespace
} // namespace yearling::testing
