// The stable's other shops: environments bought with diamonds strictly in order and loaded by build index,
// skills, the not-enough notices, and the rewarded video that pays even after the stable is gone.
#include "platform/scene_files/scene_content.hpp"
#include "stable_scene.hpp"

namespace yearling::testing {
namespace {

class Shop : public StableTest {
protected:
    Shop() {
        // A scene's build index equals its environment's number, with the menu at 0. All four
        // environments load the same Field.json, so only the build index tells which one was
        // loaded.
        BuildTable table;
        table.add({0, "MainMenu", "Care.json"});
        table.add({1, "Gameplay", "Field.json"});
        table.add({2, "Meadow", "Field.json"});
        table.add({3, "Snow", "Field.json"});
        table.add({4, "Canyon", "Field.json"});
        use_content(engine, std::filesystem::path(YEARLING_TEST_DATA_DIR) / "menu", std::move(table));
    }
    // Each shortage leaves one child under Can, so this counts the refusals for lack of diamonds,
    // not those for a wrong order.
    std::size_t notices() { return node("/Can").child_count(); }
};

TEST_F(Shop, OnlyTheNextEnvironmentIsForSaleAtItsOwnPrice) {
    set_pref(keys::Diamond, 100);
    open_stable();
    struct Case {
        int pressed;
        int diamonds_after;
        int open_after;
    };
    // Environment 3 before 2 is refused; 2 costs its own 20; 4 before 3 is refused; 3 costs 40; 4 costs 60
    // but only 40 are left, so a notice; nothing is for sale beyond the last.
    const Case cases[] = {{3, 100, 1}, {2, 80, 2}, {4, 80, 2}, {2, 80, 2},
                          {3, 40, 3},  {4, 40, 3}, {5, 40, 3}};
    // The rows share one stable and build on each other: 100 - 20 = 80, then 80 - 40 = 40, which
    // is 20 short of environment 4.
    for (const Case& c : cases) {
        stable().BuyEnvBtnClicked(c.pressed);
        EXPECT_EQ(pref(keys::Diamond), c.diamonds_after) << "pressed " << c.pressed;
        EXPECT_EQ(pref(keys::TotalEnv), c.open_after) << "pressed " << c.pressed;
    }
    EXPECT_FALSE(shown("/Panel/EnvLock2"));
    EXPECT_FALSE(shown("/Panel/EnvLock3"));
    EXPECT_TRUE(shown("/Panel/EnvLock4"));
    EXPECT_EQ(notices(), 1u); // only the short one
    EXPECT_EQ(text("/Hud/Diamond"), "40");
    EXPECT_EQ(text("/Hud/DiamondShop"), "40");
    // Stops the test here if nothing was told, since back() on an empty vector is undefined.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().diamond, 40);
    EXPECT_EQ(told.back().texts, kDiamondHud | kDiamondShop);
}

TEST_F(Shop, NothingIsChargedOnceEveryEnvironmentIsOpen) {
    set_pref(keys::Diamond, 500);
    set_pref(keys::TotalEnv, 4);
    open_stable();
    // Runs from one below to one above the four environments. 500 diamonds would cover any price,
    // so an unchanged balance is not due to a shortage.
    for (int v = 0; v <= 5; ++v)
        stable().BuyEnvBtnClicked(v);
    EXPECT_EQ(pref(keys::Diamond), 500);
    EXPECT_EQ(pref(keys::TotalEnv), 4);
    EXPECT_EQ(notices(), 0u);
}

TEST_F(Shop, EachShortageAddsANoticeAtTheTemplatesPlace) {
    // One short of 20, which is the price of both environment 2 and skill 3.
    set_pref(keys::Diamond, 19);
    open_stable();
    stable().BuyEnvBtnClicked(2); // 20
    // Chooses the skill that the next call tries to buy, so the two calls have to stay in this
    // order.
    stable().checkskillstatus(2); // skill 3: 20
    stable().buyskillbtnclicked();
    ASSERT_EQ(notices(), 2u);
    // The notice is an active copy while its template stays hidden, so a second shortage adds
    // another copy instead of reusing the first.
    Node& copy = *node("/Can").child(0);
    EXPECT_TRUE(copy.active_self());
    EXPECT_EQ(copy.position(), node("/Panel/NotEnoughText").position());
    EXPECT_FALSE(shown("/Panel/NotEnoughText"));
    EXPECT_EQ(pref(keys::Diamond), 19);
    EXPECT_EQ(pref(keys::TotalEnv), 1);
    EXPECT_EQ(pref(keys::skill_locked(3)), 0);
}

TEST_F(Shop, ChoosingAnEnvironmentStoresItAndLoadsItsScene) {
    // Lets the choice of an environment show its interstitial, counted below. The refused choice
    // of 7 must not add one.
    ads.set_interstitial_available(true);
    set_pref(keys::TotalEnv, 2);
    open_stable();
    stable().EnvSelectionClicked(7); // no such environment: nothing
    EXPECT_EQ(pref(keys::SelectedMode), 1);
    EXPECT_FALSE(engine.load_pending());
    stable().EnvSelectionClicked(2);
    EXPECT_EQ(pref(keys::SelectedMode), 2);
    // The load is only requested so far. These nodes belong to the care scene, so they have to be
    // checked before the next frame replaces it.
    EXPECT_TRUE(shown("/Loading"));
    EXPECT_TRUE(shown("/Panel/EnvHighLight2"));
    EXPECT_FALSE(shown("/Panel/EnvHighLight1"));
    EXPECT_EQ(std::count(ads.shown().begin(), ads.shown().end(), AdKind::Interstitial), 1);
    frames(1);
    EXPECT_EQ(engine.scene().build_index(), 2);
}

TEST_F(Shop, SkillsShowTheirBuyControlAndPriceAndAreBoughtOnce) {
    // Exactly the price of skill 2, so the purchase further down ends at 0.
    set_pref(keys::Diamond, 10);
    set_pref(keys::skill_locked(4), 1);
    open_stable();
    stable().checkskillstatus(0); // skill 1: owned from the start
    EXPECT_FALSE(shown("/Panel/SkillBuy"));
    // The buy call works on the skill last chosen, here the owned skill 1, so it must neither
    // charge nor store a status.
    stable().buyskillbtnclicked();
    EXPECT_EQ(pref(keys::Diamond), 10);
    EXPECT_FALSE(has_pref("SkillLocked1"));

    stable().checkskillstatus(3); // skill 4: bought already
    EXPECT_FALSE(shown("/Panel/SkillBuy"));
    stable().checkskillstatus(1);
    EXPECT_TRUE(shown("/Panel/SkillBuy"));
    EXPECT_EQ(text("/Panel/SkillPrice"), "10");
    stable().buyskillbtnclicked(); // exactly its price
    EXPECT_EQ(pref(keys::Diamond), 0);
    EXPECT_EQ(pref(keys::skill_locked(2)), 1);
    EXPECT_FALSE(shown("/Panel/SkillLock2"));
    EXPECT_FALSE(shown("/Panel/SkillBuy"));
    // More than the price of 10, so a second charge for skill 2 would show in the balance.
    set_pref(keys::Diamond, 50);
    stable().buyskillbtnclicked(); // again: owned, nothing to pay
    EXPECT_EQ(pref(keys::Diamond), 50);

    // The argument is an index from 0: entry 4 is skill 5 at 40. The values tried next lie outside
    // the sellable entries 1 to 4 and must leave that price standing.
    stable().skillunlock(4);
    EXPECT_EQ(text("/Panel/SkillPrice"), "40");
    for (int bad : {0, 5, -1}) {
        stable().skillunlock(bad);
        EXPECT_EQ(text("/Panel/SkillPrice"), "40") << bad;
    }
    stable().checkskillstatus(5); // no such entry: the chosen skill stays
    // 50 would pay for skill 5's 40, so the unchanged balance means the choice is still skill 2,
    // which is owned.
    stable().buyskillbtnclicked();
    EXPECT_EQ(pref(keys::Diamond), 50);
}

TEST_F(Shop, AStoredSkillPriceWinsOverTheScenes) {
    // Overrides entry 2, whose scene price is 20. With only 3 diamonds the purchase can succeed
    // only at the stored price.
    set_pref(keys::skill_price(2, 0), 3);
    set_pref(keys::Diamond, 3);
    open_stable();
    stable().checkskillstatus(2);
    EXPECT_EQ(text("/Panel/SkillPrice"), "3");
    stable().buyskillbtnclicked();
    EXPECT_EQ(pref(keys::Diamond), 0);
    EXPECT_EQ(pref(keys::skill_locked(3)), 1);
}

TEST_F(Shop, TheVideoPaysFiveHundredOnlyWhenWatchedToTheEnd) {
    set_pref(keys::Cash, 7);
    open_stable();
    EXPECT_FALSE(shown("/Panel/VideoBtn"));
    ads.set_rewarded_available(true);
    // The video buttons follow availability as frames run, so they appear only after this one.
    frames(1);
    EXPECT_TRUE(shown("/Panel/VideoBtn"));
    EXPECT_TRUE(shown("/Panel/VideoShop"));

    stable().VideoButtonClicked();
    // VideoButtonClicked leaves the video waiting, and finish_rewarded ends it. False means it was
    // not watched to the end, so nothing is paid and nobody is told; true gives 7 + 500 = 507.
    ASSERT_TRUE(ads.finish_rewarded(false));
    EXPECT_EQ(pref(keys::Cash), 7);
    EXPECT_TRUE(told.empty());
    stable().VideoButtonClicked();
    ASSERT_TRUE(ads.finish_rewarded(true));
    EXPECT_EQ(pref(keys::Cash), 507);
    EXPECT_EQ(text("/Hud/Cash"), "507");
    EXPECT_EQ(text("/Hud/CashShop"), "507");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].texts, kCoinHud | kCoinShop);

    ads.set_rewarded_available(false);
    stable().VideoButtonClicked(); // none to show: nothing waits
    EXPECT_EQ(ads.rewarded_waiting(), 0u);
}

TEST_F(Shop, AVideoThatEndsAfterTheSceneChangedStillPays) {
    ads.set_rewarded_available(true);
    set_pref(keys::Cash, 100);
    open_stable();
    stable().VideoButtonClicked();
    engine.request_load(1);
    frames(2); // the care scene is gone
    ASSERT_EQ(engine.scene().build_index(), 1);
    // Drops anything told before, so the empty list below speaks only of the late payment.
    told.clear();
    ASSERT_TRUE(ads.finish_rewarded(true));
    // The reward reaches the profile, 100 + 500, although the stable that asked for the video no
    // longer exists.
    EXPECT_EQ(pref(keys::Cash), 600);
    EXPECT_TRUE(told.empty()); // the listener went with its scene; nothing dangles
}

} // namespace
} // namespace yearling::testing
