// The end of a level run: the reward and unlock rules of a completion, a failure that keeps the profile as
// it is, and the one outcome a run has.
#include <fmt/format.h>
#include <optional>

#include "campaign/gameplay_scene.hpp"
#include "platform/services/analytics.hpp"

namespace yearling::testing {
namespace {

class GameplayOutcome : public GameplayTest {
protected:
    // Start events are left out because each started level may send one; what remains can be
    // compared as the list of outcomes.
    std::vector<AnalyticsEvent> outcome_events() {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : engine.analytics().sent())
            if (e.status != ProgressionStatus::Start) out.push_back(e);
        return out;
    }
};

// Finishes one level after another on a single profile. Levels 1 and 2 pay 1500 and 2500, the
// others here 3000, and a replay pays as much as a first completion.
TEST_F(GameplayOutcome, CompletionPaysAndOpensTheNextLevelOnlyFromTheNewest) {
    struct Case {
        int level;
        std::optional<int> total_levels; // nullopt: never written
        int reward;
        int current_after;
        int total_after;
    };
    // Both keys advance only if the level played equals totalLevels: {5, 5} ends at 6 and 6, while
    // {3, 7} stays at 3 and 7. The case without a stored total must stay first, since later cases
    // write that key to the same profile.
    const Case cases[] = {
        {1, std::nullopt, 1500, 2, 2}, // first: the profile starts empty
        {5, 5, 3000, 6, 6},
        {3, 7, 3000, 3, 7}, // a replay
        {10, 10, 3000, 11, 11},
        {1, 4, 1500, 1, 4},
        {2, 2, 2500, 3, 3},
        {12, 12, 3000, 12, 12}, // above ten: paid, no key changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        write(profile(), keys::Cash, 100);
        if (c.total_levels) write(profile(), keys::totalLevels, *c.total_levels);
        start_level(c.level);
        ads.set_interstitial_available(true);
        // The ads client keeps its record across the cases, so the one new ad is found by
        // comparing sizes.
        const std::size_t ads_before = ads.shown().size();
        handler().GameComplete();
        EXPECT_TRUE(shown("/Canvas/CompleteDialog"));
        EXPECT_FALSE(handler().isGameStart);
        EXPECT_TRUE(node("/Sounds/CompleteSound").get_component<AudioSource>()->is_playing());
        EXPECT_EQ(read(profile(), keys::Cash), 100 + c.reward);
        EXPECT_EQ(text_of("/Canvas/CashText"), std::to_string(100 + c.reward));
        EXPECT_EQ(text_of("/Canvas/RewardText"), std::to_string(c.reward));
        EXPECT_EQ(read(profile(), keys::CurrentLevel), c.current_after);
        EXPECT_EQ(read(profile(), keys::totalLevels), c.total_after);
        EXPECT_EQ(ads.shown().size(), ads_before + 1);
        EXPECT_EQ(engine.analytics().sent().back(),
                  (AnalyticsEvent{ProgressionStatus::Complete, fmt::format("Complete Level {}", c.level)}));
    }
}

// Compares the whole profile before and after, so a change to a key this test does not name is
// caught too. The 40 cash is earned before the snapshot and thus has to survive the failure.
TEST_F(GameplayOutcome, FailureShowsItsDialogAndChangesNoKey) {
    write(profile(), keys::totalLevels, 4);
    start_level(4);
    handler().AddCash(40); // earned during the run: it stays
    const auto before = profile().all();
    handler().GameFail();
    EXPECT_TRUE(shown("/Canvas/FailDialog"));
    EXPECT_FALSE(handler().isGameStart);
    EXPECT_TRUE(node("/Sounds/FailSound").get_component<AudioSource>()->is_playing());
    EXPECT_EQ(profile().all(), before);
    EXPECT_EQ(outcome_events(), (std::vector<AnalyticsEvent>{{ProgressionStatus::Fail, "Fail Level 4"}}));
}

// 59 frames stop just short of one second at 60 frames per second, and two more go just past it.
TEST_F(GameplayOutcome, CompIsACompletionOneSecondLater) {
    start_level(8);
    handler().Comp();
    frames(59);
    EXPECT_FALSE(shown("/Canvas/CompleteDialog"));
    frames(2);
    EXPECT_TRUE(shown("/Canvas/CompleteDialog"));
}

// Ends a run one way, snapshots profile, events and ads, then tries a second ending by each route.
// All three must stay as the first outcome left them, and only the first outcome's dialog may be
// open.
TEST_F(GameplayOutcome, ARunHasOneOutcome) {
    enum class Later { Complete, Fail, KillCompletion, LowHealthHit };
    struct Case {
        const char* what;
        bool failed_first;
        Later later;
    };
    const Case cases[] = {
        {"a second completion", false, Later::Complete},
        {"a failure after completion", false, Later::Fail},
        {"a completion after failure", true, Later::Complete},
        {"a kill completion pending after failure", true, Later::KillCompletion},
        {"a hit at low health after completion", false, Later::LowHealthHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(profile(), keys::totalLevels, 5);
        write(profile(), keys::Cash, 0);
        start_level(5);
        GameplayHandlerScript& h = handler();
        if (c.failed_first)
            h.GameFail();
        else
            h.GameComplete();
        // Taken after the first outcome, so its own reward, event and ad are part of the baseline.
        const auto stored = profile().all();
        const auto events = outcome_events();
        const std::size_t ads_shown = ads.shown().size();
        switch (c.later) {
        case Later::Complete:
            h.GameComplete();
            break;
        case Later::Fail:
            h.GameFail();
            break;
        case Later::KillCompletion:
            // The fixture gives level 5 three targets, so a count of 3 means all are killed. The
            // wait of four seconds outlasts the three-second delay between the last kill and the
            // completion.
            h.UpdateKillCount(3);
            frames(4 * 60);
            break;
        case Later::LowHealthHit:
            // With 1 health left a hit of 5 would be fatal, which would normally fail the run.
            h.currenthealth = 1.0f;
            h.DamageCall(5.0f);
            break;
        }
        EXPECT_EQ(profile().all(), stored);
        EXPECT_EQ(outcome_events(), events);
        EXPECT_EQ(ads.shown().size(), ads_shown);
        EXPECT_EQ(shown("/Canvas/CompleteDialog"), !c.failed_first);
        EXPECT_EQ(shown("/Canvas/FailDialog"), c.failed_first);
        // Only a completion opens the next level, so totalLevels goes from 5 to 6 there and stays
        // 5 after a failure.
        EXPECT_EQ(read(profile(), keys::totalLevels), c.failed_first ? 5 : 6);
    }
}

} // namespace
} // namespace yearling::testing
