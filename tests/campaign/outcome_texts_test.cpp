// The end-of-run dialogs tell the truth: the fail dialog says why the run failed, and the complete dialog's
// restart button says where it leads, which is where it then goes.
#include <optional>
#include <string>

#include "campaign/hud_scene.hpp"

namespace yearling::testing {
namespace {

TEST_F(HudTest, TheFailDialogSaysWhyTheRunFailed) {
    enum class How { LowHealthHit, HitAtTwo, RivalFirst, NoCause, RivalAfterHealth };
    struct Case {
        const char* what;
        int level;
        How how;
        const char* reason;
    };
    const Case cases[] = {
        {"a hit leaves too little health", 6, How::LowHealthHit, "Your health ran out."},
        {"a hit at 2 or less", 9, How::HitAtTwo, "Your health ran out."},
        {"the rival finishes first", 8, How::RivalFirst, "The rival reached the finish first."},
        {"no cause given", 4, How::NoCause, "scene reason"},
        {"the rival after the horse ran out of health", 10, How::RivalAfterHealth, "Your health ran out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level);
        play();
        switch (c.how) {
        case How::LowHealthHit:
            handler().currenthealth = 6.0f;
            handler().DamageCall(5.0f);
            break;
        case How::HitAtTwo:
            handler().currenthealth = 2.0f;
            handler().DamageCall(5.0f);
            break;
        case How::RivalFirst:
            engine.send_trigger_enter(rival(c.level), item("Complete", "Finish"));
            break;
        case How::NoCause:
            handler().GameFail();
            break;
        case How::RivalAfterHealth: // the first outcome of a run counts
            handler().currenthealth = 1.0f;
            handler().DamageCall(5.0f);
            engine.send_trigger_enter(rival(c.level), item("Complete", "Finish"));
            break;
        }
        EXPECT_TRUE(shown("/Canvas/FailDialog"));
        EXPECT_EQ(text_of("/Canvas/FailDialog/Reason"), c.reason);
    }
}

TEST_F(HudTest, TheCompleteDialogsButtonSaysWhereItLeadsAndGoesThere) {
    struct Case {
        int level;
        std::optional<int> total_levels; // as stored before the run; nullopt: never written
        const char* label;
        const char* scene; // after the button is pressed
        int next_level;    // "CurrentLevel" then, where the scene is the gameplay scene
    };
    const Case cases[] = {
        {1, std::nullopt, "Next", "Gameplay", 2},
        {3, 3, "Next", "Gameplay", 4},
        {3, 7, "Replay", "Gameplay", 3}, // an older level replayed
        {1, 9, "Replay", "Gameplay", 1},
        {9, 9, "Menu", "MainMenu", 0},   // the tenth opens: restart leads to the care scene
        {10, 10, "Menu", "MainMenu", 0}, // the last level
        {5, 11, "Menu", "MainMenu", 0},  // all open: a replay leads home too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", label " << c.label);
        if (c.total_levels) write(profile(), keys::totalLevels, *c.total_levels);
        open(c.level);
        play();
        handler().GameComplete();
        EXPECT_EQ(text_of("/Canvas/CompleteDialog/NextLabel"), c.label);
        handler().RestartBtnClicked();
        frames(1);
        EXPECT_EQ(engine.scene().name(), c.scene);
        if (c.next_level) {
            EXPECT_EQ(read(profile(), keys::CurrentLevel), c.next_level);
        }
    }
}

TEST(RestartRule, WhereTheCompleteDialogsButtonLeads) {
    struct Case {
        int played, stored, total;
        RestartGoesTo expected;
    };
    const Case cases[] = {{3, 4, 4, RestartGoesTo::NextLevel},
                          {3, 3, 7, RestartGoesTo::SameLevel},
                          {9, 10, 10, RestartGoesTo::CareScene},
                          {4, 4, 10, RestartGoesTo::CareScene},
                          {12, 12, 9, RestartGoesTo::SameLevel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        EXPECT_EQ(restart_goes_to(c.played, c.stored, c.total, 10), c.expected);
    }
    EXPECT_EQ(restart_label(RestartGoesTo::SameLevel), "Replay");
    EXPECT_EQ(restart_label(RestartGoesTo::NextLevel), "Next");
    EXPECT_EQ(restart_label(RestartGoesTo::CareScene), "Menu");
    EXPECT_EQ(fail_reason_text(FailReason::Unknown), "");
}

} // namespace
} // namespace yearling::testing
