// The stable's horse shop: first run from the profile, browsing with wrap-around and the glide, buying with
// coins (the buy button, the dialog's Yes and the select button), and the lock display's odd stored values.
#include <algorithm>

#include "stable/pose_glide.hpp"
#include "stable_scene.hpp"

namespace yearling::testing {
namespace {

using Horse = StableTest;

// No preference is written before the stable opens, so these checks pin the defaults: horse 1 is
// owned without a stored purchase, and only the first environment is open.
TEST_F(Horse, FreshProfileViewsTheFreeHorseAndOpensTheFirstEnvironment) {
    open_stable();
    EXPECT_EQ(stable().viewed_horse(), 1);
    EXPECT_EQ(pref(keys::SelectedBus), 1);
    EXPECT_FALSE(shown("/Panel/Lock"));
    EXPECT_FALSE(shown("/Panel/BuyBtn"));
    EXPECT_FALSE(shown("/Panel/CoinIcon"));
    EXPECT_EQ(text("/Panel/Price"), "");
    EXPECT_TRUE(shown("/Panel/HighLight1"));
    EXPECT_FALSE(shown("/Panel/HighLight2"));
    EXPECT_FALSE(shown("/Panel/EnvLock1"));
    EXPECT_TRUE(shown("/Panel/EnvLock2"));
    EXPECT_TRUE(shown("/Panel/EnvHighLight1"));
    EXPECT_FALSE(shown("/Panel/EnvHighLight2"));
    EXPECT_EQ(node("/Cam").position(), node("/Points/Horse1").position()); // at once, no glide
    // The events are kept in a local so that begin and end belong to one container. A count of
    // exactly 1 catches a repeated start event as well as a missing one.
    const auto sent = engine.analytics().sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(),
                         AnalyticsEvent{ProgressionStatus::Start, "Horse Selection Screen 2"}),
              1);

    stable().RightButtonClicked(); // horse 2: locked, with its price
    EXPECT_TRUE(shown("/Panel/Lock"));
    EXPECT_TRUE(shown("/Panel/BuyBtn"));
    EXPECT_TRUE(shown("/Panel/CoinIcon"));
    EXPECT_EQ(text("/Panel/Price"), "1000");
    EXPECT_EQ(pref(keys::SelectedBus), 1);
}

TEST_F(Horse, StoredChoicesShapeTheFirstRun) {
    set_pref(keys::SelectedBus, 3);
    set_pref(keys::bus_status(3), 1);
    // TotalEnv is the highest open environment, not the first locked one: with 3 stored, lock 3 is
    // hidden and lock 4 is shown. The highlight follows SelectedMode instead, so it lands on 2.
    set_pref(keys::TotalEnv, 3);
    set_pref(keys::SelectedMode, 2);
    // Despite the key's name, a stored 1 hides the skill's lock; skill 2, left unset, keeps its
    // lock.
    set_pref(keys::skill_locked(3), 1);
    open_stable();
    EXPECT_EQ(stable().viewed_horse(), 3);
    EXPECT_TRUE(shown("/Panel/HighLight3"));
    EXPECT_FALSE(shown("/Panel/HighLight1"));
    EXPECT_EQ(node("/Cam").position(), node("/Points/Horse3").position());
    EXPECT_FALSE(shown("/Panel/EnvLock3"));
    EXPECT_TRUE(shown("/Panel/EnvLock4"));
    EXPECT_TRUE(shown("/Panel/EnvHighLight2"));
    EXPECT_FALSE(shown("/Panel/EnvHighLight1"));
    EXPECT_FALSE(shown("/Panel/SkillLock3"));
    EXPECT_TRUE(shown("/Panel/SkillLock2"));
}

TEST_F(Horse, BrowsingWrapsAroundAndSelectsOnlyOwnedHorses) {
    set_pref(keys::bus_status(3), 1);
    open_stable();
    // One arrow press and the state expected after it: the horse in view and the stored
    // SelectedBus, which differ while a locked horse is in view.
    struct Step {
        bool right;
        int viewed;
        int selected;
    };
    // From horse 1: left wraps to 5 (locked), then down to 3 (owned, so selected), then right to 4 (locked)
    // and 5, and right again wraps to 1.
    const Step steps[] = {{false, 5, 1}, {false, 4, 1}, {false, 3, 3}, {true, 4, 3},
                          {true, 5, 3},  {true, 1, 1},  {true, 2, 1}};
    // The steps share one stable, so each row starts where the previous one ended and their order
    // matters. The last row goes from 1 to locked horse 2, and the selection stays at 1.
    for (const Step& step : steps) {
        step.right ? stable().RightButtonClicked() : stable().LeftButtonClicked();
        EXPECT_EQ(stable().viewed_horse(), step.viewed);
        EXPECT_EQ(pref(keys::SelectedBus), step.selected) << "viewing horse " << step.viewed;
    }
    EXPECT_TRUE(shown("/Panel/HighLight1")); // arrows leave the horse buttons' highlights alone
}

TEST_F(Horse, TheGlideStopsOnTheFirstFrameThatStartsWithinReach) {
    open_stable();
    stable().RightButtonClicked();
    Node& cam = node("/Cam");
    const glm::vec3 target = node("/Points/Horse2").position();
    int frames_run = 0;
    // The loop ends after the frame that brings the camera within kPoseArrival. The frame cap
    // turns a glide that never arrives into a failure instead of a hang.
    while (glm::distance(cam.position(), target) > kPoseArrival && frames_run < 2000) {
        frames(1);
        ++frames_run;
    }
    ASSERT_LT(frames_run, 2000) << "the glide never arrived";
    const glm::vec3 arrived = cam.position();
    EXPECT_NE(arrived, target); // not snapped onto the pose
    // The flag is still set because the distance is tested before a move, not after it. The first
    // half checks that the field yielded a bool before the second half dereferences it.
    EXPECT_TRUE(type_of<CarSelectionScript>().find_field("ismove")->get(stable()).as<bool>() &&
                *type_of<CarSelectionScript>().find_field("ismove")->get(stable()).as<bool>());
    frames(1); // starts within reach: stops without a move
    EXPECT_EQ(cam.position(), arrived);
    EXPECT_FALSE(*type_of<CarSelectionScript>().find_field("ismove")->get(stable()).as<bool>());
}

TEST_F(Horse, HorseButtonsViewAndHighlightWithoutMovingTheCamera) {
    open_stable();
    const glm::vec3 before = node("/Cam").position();
    stable().PlayerTextureBtnClicked(4);
    // Several frames run so that a glide wrongly started by the button would have time to move the
    // camera.
    frames(5);
    EXPECT_EQ(stable().viewed_horse(), 4);
    EXPECT_TRUE(shown("/Panel/HighLight4"));
    EXPECT_FALSE(shown("/Panel/HighLight1"));
    EXPECT_EQ(node("/Cam").position(), before);
    // Valid horses are 1 to 5, so 0 and 6 are the nearest values outside. A bad number must leave
    // both the view and the highlight on horse 4.
    for (int bad : {0, 6, -1}) {
        stable().PlayerTextureBtnClicked(bad);
        EXPECT_EQ(stable().viewed_horse(), 4) << bad;
        EXPECT_TRUE(shown("/Panel/HighLight4")) << bad;
    }
}

TEST_F(Horse, BuyingWithExactlyThePriceLeavesNothing) {
    // Horse 2 costs 1000, so this is the boundary case: equality must be enough, and 1000 - 1000
    // leaves 0.
    set_pref(keys::Cash, 1000);
    open_stable();
    stable().RightButtonClicked();
    stable().BuyButtonClicked();
    EXPECT_EQ(pref(keys::Cash), 0);
    EXPECT_EQ(pref(keys::bus_status(2)), 1);
    EXPECT_EQ(pref(keys::SelectedBus), 2);
    EXPECT_EQ(text("/Hud/Cash"), "0");
    EXPECT_EQ(text("/Hud/CashShop"), "0");
    EXPECT_FALSE(shown("/Panel/Lock"));
    EXPECT_FALSE(shown("/Panel/NotEnoughCash"));
    // One purchase gives one notice. The assertion stops the test here if there is none, since the
    // next lines index the first entry.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].cash, 0);
    EXPECT_EQ(told[0].texts, kCoinHud | kCoinShop);
}

TEST_F(Horse, ShortOfCoinsEveryBuyShowsTheDialogAndWritesNothing) {
    // One coin below horse 2's price, the largest balance that must still be refused.
    set_pref(keys::Cash, 999);
    open_stable();
    stable().RightButtonClicked();
    for (auto buy : {&CarSelectionScript::BuyButtonClicked, &CarSelectionScript::YesButtonClickedBuyDialog,
                     &CarSelectionScript::SelectButtonClicked}) {
        // The dialog is hidden again before each route, otherwise the first refusal would make the
        // other two pass.
        node("/Panel/NotEnoughCash").set_active(false);
        (stable().*buy)();
        EXPECT_TRUE(shown("/Panel/NotEnoughCash"));
        EXPECT_EQ(pref(keys::Cash), 999);
        // This asks whether the key exists at all, so even a refused purchase that stored a 0
        // would fail.
        EXPECT_FALSE(has_pref("Bus2Status"));
        EXPECT_EQ(pref(keys::SelectedBus), 1);
    }
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(shown("/Panel")); // the select button did not leave the stable
}

TEST_F(Horse, TheDialogsYesBuysAndShowsTheMenuCounterOnly) {
    // Horse 3 costs 2000, so 500 is left. Unlike the buy button, this route refreshes only the
    // menu counter, and the shop text keeps the scene's initial "unset".
    set_pref(keys::Cash, 2500);
    open_stable();
    stable().PlayerTextureBtnClicked(3);
    stable().YesButtonClickedBuyDialog();
    EXPECT_FALSE(shown("/Panel/BuyDialog"));
    EXPECT_EQ(pref(keys::Cash), 500);
    EXPECT_EQ(pref(keys::SelectedBus), 3);
    EXPECT_EQ(text("/Hud/Cash"), "500");
    EXPECT_EQ(text("/Hud/CashShop"), "unset");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].texts, unsigned{kCoinHud});
    // Answering No after the purchase must not bring the lock back.
    stable().NoButtonClickedBuyDialog();
    EXPECT_FALSE(shown("/Panel/Lock"));
}

TEST_F(Horse, BuyingAnOwnedHorseChargesNothing) {
    // The balance covers either horse, so an unchanged 5000 shows that ownership stopped the
    // charge, not a lack of coins. Horse 2 is owned by its stored status, horse 1 without one.
    set_pref(keys::Cash, 5000);
    set_pref(keys::bus_status(2), 1);
    open_stable();
    stable().RightButtonClicked();
    stable().BuyButtonClicked();
    stable().YesButtonClickedBuyDialog();
    stable().LeftButtonClicked(); // horse 1, free
    stable().BuyButtonClicked();
    stable().YesButtonClickedBuyDialog();
    EXPECT_EQ(pref(keys::Cash), 5000);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(shown("/Panel/Lock"));
}

TEST_F(Horse, SelectOnALockedHorseBuysItThenOpensTheCustomization) {
    set_pref(keys::Cash, 1500);
    open_stable();
    stable().RightButtonClicked();
    // The first press only buys, 1500 - 1000 = 500, and stays in the stable. It takes a second
    // press, now on an owned horse, to leave, and that one costs nothing.
    stable().SelectButtonClicked();
    EXPECT_EQ(pref(keys::Cash), 500);
    EXPECT_EQ(pref(keys::SelectedBus), 2);
    EXPECT_TRUE(shown("/Panel"));
    EXPECT_FALSE(shown("/CustoUi"));

    stable().SelectButtonClicked();
    EXPECT_FALSE(shown("/Panel")); // the care controller's horse selection node
    EXPECT_FALSE(shown("/Panel/Shop"));
    EXPECT_TRUE(shown("/CustoUi"));
    EXPECT_TRUE(shown("/Custo"));
    EXPECT_EQ(node("/Custo/Camera").position(), node("/Custo/Original").position());
    EXPECT_EQ(pref(keys::Cash), 500);
}

TEST_F(Horse, AStoredStatusOtherThanZeroOrOneLeavesTheLockDisplayAlone) {
    set_pref(keys::bus_status(3), 2);
    set_pref(keys::Cash, 2000);
    open_stable();
    // Horse 2 is viewed first to put the lock and a known price on display. Horse 3 costs 2000, so
    // a price still reading 1000 proves that its status of 2 changed nothing.
    stable().PlayerTextureBtnClicked(2); // locked: lock shown, price 1000
    stable().PlayerTextureBtnClicked(3);
    EXPECT_TRUE(shown("/Panel/Lock"));
    EXPECT_EQ(text("/Panel/Price"), "1000");
    EXPECT_EQ(pref(keys::SelectedBus), 1);
    stable().SelectButtonClicked(); // not owned: the buy runs
    // Only 1 counts as owned, so the purchase replaces the stored 2 and takes the full 2000.
    EXPECT_EQ(pref(keys::bus_status(3)), 1);
    EXPECT_EQ(pref(keys::Cash), 0);
    EXPECT_TRUE(shown("/Panel"));
}

TEST_F(Horse, BackReturnsTheViewToTheSelectedHorse) {
    set_pref(keys::bus_status(2), 1);
    set_pref(keys::SelectedBus, 2);
    open_stable();
    // Viewing locked horse 5 moves the view and highlight but not SelectedBus, which stays 2 and
    // is what Back returns to. Back moves the highlight too, unlike the arrows.
    stable().PlayerTextureBtnClicked(5);
    EXPECT_TRUE(shown("/Panel/Lock"));
    stable().BackBtnClicked();
    EXPECT_EQ(stable().viewed_horse(), 2);
    EXPECT_FALSE(shown("/Panel/Lock"));
    EXPECT_TRUE(shown("/Panel/HighLight2"));
    EXPECT_FALSE(shown("/Panel/HighLight5"));
}

} // namespace
} // namespace yearling::testing
