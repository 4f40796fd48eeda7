// The care bar: missions take a quarter off, feeding puts one back, and the three mission nodes show exactly
// while the bar is empty. The bar's value is stored unclamped and shown clamped.
#include <string>

#include "feeding_scene.hpp"

namespace yearling::testing {
namespace {

using CareBar = FeedingTest;

constexpr const char* kMissionNodes[] = {"/jumpBtn", "/angryByn", "/familyBtn"};

class CareBarState : public CareBar {
protected:
    void expect_bar(float on_bar, float stored, int abtn, const std::string& when) {
        EXPECT_FLOAT_EQ(fill("/CareBar"), on_bar) << when;
        EXPECT_FLOAT_EQ(store.get_float("HealthAmount", -1.0f), stored) << when;
        EXPECT_EQ(store.get_int("ABtn", -1), abtn) << when;
        for (const char* mission : kMissionNodes)
            EXPECT_EQ(shown(mission), abtn == 1) << mission << " " << when;
    }
    const std::string& care_text() { return menu().careBarText.get()->text; }
};

TEST_F(CareBarState, FourLoweringsEmptyAFreshBarAndAFifthChangesNothing) {
    open_feeding();
    const float after[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        call("HorseCareHealth");
        expect_bar(after[i], after[i], i == 3 ? 1 : -1, "lowering " + std::to_string(i + 1));
    }
    EXPECT_EQ(care_text(), "Care 0 / 100");
    call("HorseCareHealth");
    expect_bar(0.0f, 0.0f, 1, "a fifth lowering");
}

TEST_F(CareBarState, FeedingAFullBarStoresMoreThanItShowsAndTheNextLoweringStartsFromTheShownValue) {
    open_feeding();
    for (const char* mission : kMissionNodes)
        node(mission).set_active(true); // shown, so that hiding them is seen
    menu().raise_care_bar();
    expect_bar(1.0f, 1.25f, 0, "fed at full");
    EXPECT_EQ(care_text(), "Care 100 / 100");
    call("HorseCareHealth");
    expect_bar(0.75f, 0.75f, 0, "lowered after");
    EXPECT_EQ(care_text(), "Care 75 / 100");

    // A stored 1.25 reads back as a full bar at the next start, and lowers from there.
    store.set_float("HealthAmount", 1.25f);
    open_feeding();
    EXPECT_FLOAT_EQ(fill("/CareBar"), 1.0f);
    EXPECT_TRUE(log.contains("fillbar1"));
    call("HorseCareHealth");
    expect_bar(0.75f, 0.75f, 0, "after a restart");
}

TEST_F(CareBarState, FeedingAnEmptyBarHidesTheMissionNodesUntilTheNextLoweringEmptiesItAgain) {
    store.set_float("HealthAmount", 0.0f);
    store.set_int("ABtn", 1);
    open_feeding();
    expect_bar(0.0f, 0.0f, 1, "stored empty");
    menu().raise_care_bar();
    expect_bar(0.25f, 0.25f, 0, "fed once");
    call("HorseCareHealth");
    expect_bar(0.0f, 0.0f, 1, "lowered again");
}

TEST_F(CareBarState, AnOddStoredValueStillEmptiesAtZeroAndNeverBelowIt) {
    store.set_float("HealthAmount", 0.3f);
    open_feeding();
    call("HorseCareHealth");
    EXPECT_NEAR(fill("/CareBar"), 0.05f, 1e-6f);
    EXPECT_EQ(store.get_int("ABtn", -1), -1);
    call("HorseCareHealth"); // 0.05 - 0.25: stored as it is, shown as empty
    EXPECT_FLOAT_EQ(fill("/CareBar"), 0.0f);
    EXPECT_NEAR(store.get_float("HealthAmount", 1.0f), -0.2f, 1e-6f);
    EXPECT_EQ(store.get_int("ABtn", -1), 1);
    EXPECT_EQ(care_text(), "Care 0 / 100");
}

TEST_F(CareBar, MissionsElsewhereLowerTheBarThroughTheEventWhileTheControllerIsInTheScene) {
    open_feeding();
    GameEvents& events = GameEvents::of(engine);
    events.lower_care_bar.raise();
    EXPECT_FLOAT_EQ(fill("/CareBar"), 0.75f);
    EXPECT_FLOAT_EQ(store.get_float("HealthAmount", -1.0f), 0.75f);

    menu().set_enabled(false); // a disabled controller still serves it
    events.lower_care_bar.raise();
    EXPECT_FLOAT_EQ(fill("/CareBar"), 0.5f);
    menu().set_enabled(true);

    node("/Menu").set_active(false); // out of the active scene: nobody lowers the bar
    events.lower_care_bar.raise();
    EXPECT_FLOAT_EQ(store.get_float("HealthAmount", -1.0f), 0.5f);
    node("/Menu").set_active(true);

    // A new care scene: only its own controller hears the event, once.
    open_feeding();
    events.lower_care_bar.raise();
    EXPECT_FLOAT_EQ(fill("/CareBar"), 0.25f);
    EXPECT_FLOAT_EQ(store.get_float("HealthAmount", -1.0f), 0.25f);
}

} // namespace
} // namespace yearling::testing
