// The angry horse episode: its countdown, the calm control, the care hint box, the re-show behaviour and
// the family mission's entry.
#include "menu/again_active_script.hpp"
#include "mission_scene.hpp"

namespace yearling::testing {
namespace {

using AngryHorse = MissionTest;

TEST_F(AngryHorse, LoadingTheSceneNeverFailsAnEpisode) {
    open();
    // Longer than the one-second wait for the panel plus the five-second countdown, so an episode
    // begun by loading alone would have failed by now.
    seconds(12.0);
    EXPECT_FALSE(shown("/TaskFailed"));
    EXPECT_EQ(lowered, 0);
    EXPECT_FALSE(logged("hello....."));
}

TEST_F(AngryHorse, UncalmedTheBarEmptiesAndTheFailureComesAtFiveSeconds) {
    open();
    menu().angryLevel();
    seconds(0.95);
    EXPECT_FALSE(shown("/Angry")) << "the panel waits a second";
    seconds(0.1); // 1.05 s: shown, and its countdown has begun
    ASSERT_TRUE(shown("/Angry"));
    EXPECT_TRUE(logged("hello....."));
    // The bar loses 0.2 a second, so 0.05 s into the countdown it stands at 0.99. The tolerance of
    // 0.02 equals a tenth of a second of draining.
    EXPECT_NEAR(fill("/Angry/Fill"), 1.0f - 0.2f * 0.05f, 0.02f);
    seconds(4.85); // 4.9 s after the start of the countdown
    EXPECT_FALSE(shown("/TaskFailed"));
    // 1 - 0.2 * 4.9 leaves 0.02, the last sliver before the failure.
    EXPECT_NEAR(fill("/Angry/Fill"), 0.02f, 0.02f);
    seconds(0.2);
    EXPECT_TRUE(shown("/TaskFailed"));
    EXPECT_NEAR(fill("/Angry/Fill"), 0.0f, 1e-4f) << "empty when the dialog shows";
    EXPECT_FALSE(shown("/Angry")) << "the countdown's node is hidden";
    EXPECT_EQ(lowered, 1) << "both countdowns of the first showing end with one failure";
    // Outlasts another whole countdown, so a second failure that came late would still raise the
    // count.
    seconds(6.0);
    EXPECT_EQ(lowered, 1);
    EXPECT_EQ(cash(), -1) << "a failure pays nothing";
}

TEST_F(AngryHorse, CalmingEndsTheEpisodeAndPaysOnce) {
    open();
    menu().angryLevel();
    seconds(1.0 + 2.0); // two seconds into the countdown
    ASSERT_TRUE(shown("/Angry"));
    menu().angry();
    EXPECT_TRUE(animator("/Foal", "isRelax")) << "relaxed at once";
    EXPECT_EQ(cash(), 100) << "paid at once";
    EXPECT_EQ(hud("CashText"), "100");
    EXPECT_EQ(hud("CashTextShop"), "100");
    EXPECT_EQ(lowered, 1);
    EXPECT_EQ(successes_heard(), 1);
    EXPECT_FALSE(shown("/Angry")) << "calming hides the countdown";

    // The calm dialog is not up yet at this point, so the guard against paying twice cannot rest
    // on the dialog being shown.
    menu().angry(); // a second press in the same episode
    EXPECT_EQ(cash(), 100);
    EXPECT_EQ(lowered, 1);

    // The press came 3 s after angryLevel, so the dialog is checked 1.95 s and 2.05 s after the
    // press.
    seconds(1.95);
    EXPECT_FALSE(shown("/CalmDialog"));
    seconds(0.1); // 4 s after the countdown started
    EXPECT_TRUE(shown("/CalmDialog"));
    // Uncalmed, the episode would have failed 6 s after angryLevel; this wait runs to about 10 s.
    seconds(5.0);
    EXPECT_FALSE(shown("/TaskFailed")) << "a calmed horse is not failed as well";
    EXPECT_EQ(lowered, 1);
}

TEST_F(AngryHorse, TheCalmControlOutsideAnEpisodeDoesNothing) {
    open();
    menu().angry();
    // Covers the two seconds that the calm dialog takes after a valid press.
    seconds(3.0);
    EXPECT_EQ(cash(), -1);
    EXPECT_EQ(lowered, 0);
    EXPECT_FALSE(animator("/Foal", "isRelax"));
    EXPECT_FALSE(shown("/CalmDialog"));
}

TEST_F(AngryHorse, AngrystartRestartsTheCountdownAtOnce) {
    open();
    menu().angryLevel();
    seconds(3.0); // two seconds into the first countdown
    menu().angrystart();
    // Read without stepping a frame. Two seconds into the countdown the bar would stand near 1 -
    // 0.2 * 2 = 0.6, so 1 shows that the restart refills it immediately.
    EXPECT_FLOAT_EQ(fill("/Angry/Fill"), 1.0f);
    // The first countdown still ends the episode on its own time: a node hides once.
    seconds(3.1);
    // The first countdown is now at 5.1 s and the restarted one at 3.1 s, so this failure belongs
    // to the first. The five seconds below let the second run out too, and it must add nothing.
    EXPECT_TRUE(shown("/TaskFailed"));
    EXPECT_EQ(lowered, 1);
    seconds(5.0);
    EXPECT_EQ(lowered, 1);
}

TEST_F(AngryHorse, TheCareHintShowsAnimatesAndCloses) {
    open();
    menu().CaremodeDialogueBox();
    EXPECT_TRUE(shown("/Hint"));
    EXPECT_FALSE(animator("/Hint", "isBox"));
    seconds(2.05);
    EXPECT_TRUE(animator("/Hint", "isBox"));
    EXPECT_TRUE(shown("/Hint"));
    seconds(2.9); // 4.95 s
    EXPECT_TRUE(shown("/Hint"));
    seconds(0.1);
    EXPECT_FALSE(shown("/Hint"));
    // The flag is cleared along with the hiding, so the next showing starts unanimated as this one
    // did.
    EXPECT_FALSE(animator("/Hint", "isBox"));
}

TEST_F(AngryHorse, FamilyEntryPlacesTheHorseAndArmsTheFinish) {
    open();
    menu().familLevel();
    const Node& horse = node("/FamilyHorse");
    EXPECT_EQ(horse.position(), glm::vec3(7.0f, 0.0f, -3.0f));
    EXPECT_NEAR(glm::dot(horse.rotation(), node("/FamilyStart").rotation()), 1.0f, 1e-5f);
    EXPECT_TRUE(node("/Finish").get_component<BoxCollider>()->enabled());
}

// AgainActiveScript: one showing, 15 to 19 whole seconds after the node becomes active.
class AgainActive : public MissionTest {
protected:
    // Tip starts hidden below Spot. The argument decides whether the pause can begin when the
    // scene opens or has to wait for a later set_active.
    void open_with_spot(bool active) {
        open([active](Node& root) {
            Node& spot = root.create_child("Spot");
            spot.set_active(active);
            spot.create_child("Tip").set_active(false);
            spot.add_component<AgainActiveScript>();
        });
    }
    // Seconds until the tip shows, or -1 within the limit.
    double seconds_until_tip(double limit) {
        // Steps single frames, so the result is exact to 1/60 s. Tip must be hidden on entry, or
        // the first frame already counts as the showing.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0); ++frame) {
            frames(1);
            if (shown("/Spot/Tip")) return frame / 60.0;
        }
        return -1.0;
    }
};

TEST_F(AgainActive, ShowsItsChildOnceAfterAWholeRandomPause) {
    // Each seed samples another random pause and opens the scene anew, which is also what lets the
    // tip show again after the previous round used up its one showing.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        random.seed(seed);
        open_with_spot(true);
        const double at = seconds_until_tip(25.0);
        EXPECT_GE(at, 15.0 - 1.0 / 60.0) << seed;
        EXPECT_LE(at, 19.0 + 1.0 / 60.0) << seed;
        // Multiplied by 60 this compares frame numbers: for a 16-second pause, frames 959 to 961
        // pass.
        EXPECT_NEAR(at * 60.0, std::round(at) * 60.0, 1.01) << "a whole number of seconds";
        node("/Spot/Tip").set_active(false);
        node("/Spot").set_active(false);
        node("/Spot").set_active(true);
        // More than twice the longest pause of 19 s, so a repeated showing would have been seen.
        EXPECT_EQ(seconds_until_tip(40.0), -1.0) << "never again in the same scene";
    }
}

TEST_F(AgainActive, ShownHiddenAndShownBeforeThePauseEndsStillShowsOnce) {
    open_with_spot(true);
    seconds(5.0);
    node("/Spot").set_active(false);
    node("/Spot").set_active(true); // a second call now waits too
    // The first call is due 10 to 14 s from here and the second 15 to 19 s from here. The 30 s
    // waited after the first showing therefore cover the second call as well.
    const double at = seconds_until_tip(25.0);
    ASSERT_GT(at, 0.0);
    node("/Spot/Tip").set_active(false);
    EXPECT_EQ(seconds_until_tip(30.0), -1.0) << "the second call shows nothing";
}

TEST_F(AgainActive, WaitsForItsNodeToBecomeActive) {
    open_with_spot(false);
    seconds(25.0);
    // Reads the tip's own flag, because below an inactive Spot it would not be active in the
    // hierarchy in any case.
    EXPECT_FALSE(node("/Spot/Tip").active_self());
    node("/Spot").set_active(true);
    const double at = seconds_until_tip(25.0);
    EXPECT_GE(at, 15.0 - 1.0 / 60.0);
    EXPECT_LE(at, 19.0 + 1.0 / 60.0);
}

} // namespace
} // namespace yearling::testing
