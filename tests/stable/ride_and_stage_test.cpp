// The environments' coins and coin counter, and the stage that follows its panel.
#include "platform/ui/text.hpp"
#include "stable/ride_coin.hpp"
#include "stable/ride_wallet.hpp"
#include "stable/stage_switch.hpp"
#include "stable_scene.hpp"

namespace yearling::testing {
namespace {

class Ride : public StableTest {
protected:
    // The horse carries the Player tag and the stranger another one, which is how the coin tells
    // them apart. The counter starts as "unset", so its first number has to come from the wallet.
    void build_ride() {
        scene([&](Scene& s) {
            Node& horse = s.root().create_child("Horse");
            horse.set_tag("Player");
            s.root().create_child("Stranger").set_tag("Animal");
            Node& coin = s.root().create_child("Coin");
            coin.add_component<RideCoin>().value = 25;
            Node& counter = s.root().create_child("CashText");
            Text& text = counter.add_component<Text>();
            text.text = "unset";
            counter.add_component<RideWallet>().CashText = &text;
        });
        // Lets the wallet start, after which the counter shows the stored cash.
        frames(1);
    }
    // Delivers the trigger event straight to the coin, so nothing has to move or collide.
    void touch(const char* who) { engine.send_trigger_enter(node("/Coin"), node(who)); }
};

TEST_F(Ride, ACoinPaysItsValueOnceToTheRiddenHorseOnly) {
    set_pref(keys::Cash, 40);
    build_ride();
    EXPECT_EQ(text("/CashText"), "40");
    touch("/Stranger");
    EXPECT_EQ(pref(keys::Cash), 40);
    EXPECT_TRUE(shown("/Coin"));
    // 40 + 25 = 65. Payment, hiding and the counter all happen within the event, with no frame in
    // between.
    touch("/Horse");
    EXPECT_EQ(pref(keys::Cash), 65);
    EXPECT_FALSE(shown("/Coin"));
    EXPECT_EQ(text("/CashText"), "65");
    touch("/Horse"); // a hidden coin hears nothing
    EXPECT_EQ(pref(keys::Cash), 65);
}

TEST_F(Ride, TheCounterShowsWhatOtherEarnersTell) {
    build_ride();
    // The last field says which texts the change is for. The stored cash is never written here, so
    // 300 can only come from the event itself.
    GameEvents::of(engine).currency_changed.raise({300, 4, kDiamondHud});
    EXPECT_EQ(text("/CashText"), "0"); // not its text
    GameEvents::of(engine).currency_changed.raise({300, 4, kCoinHud});
    EXPECT_EQ(text("/CashText"), "300");
}

TEST_F(Ride, TheStageIsShownExactlyWhileItsPanelIs) {
    scene([&](Scene& s) {
        Node& stage = s.root().create_child("Stage");
        Node& panel = s.root().create_child("Panel");
        // Hidden before StageSwitch is added, so the stage keeps its own state until the panel is
        // first opened. Only closing the panel afterwards hides it.
        panel.set_active(false);
        panel.add_component<StageSwitch>().stage = &stage;
    });
    frames(1);
    EXPECT_TRUE(shown("/Stage")); // nothing has opened the panel yet: the scene's own state
    node("/Panel").set_active(true);
    EXPECT_TRUE(shown("/Stage"));
    node("/Panel").set_active(false);
    EXPECT_FALSE(shown("/Stage"));
    node("/Panel").set_active(true);
    EXPECT_TRUE(shown("/Stage"));
}

} // namespace
} // namespace yearling::testing
