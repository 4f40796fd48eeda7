// The food shop: 100 coins buy one piece of the remembered food. Short of coins a dialog opens and nothing
// else changes; only the five foods are for sale; the label index picks the text the purchase writes.
#include <optional>
#include <string>

#include "feeding_scene.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;

using FoodShop = FeedingTest;

TEST_F(FoodShop, OneHundredCoinsBuyOnePieceAndNinetyNineOpenTheShortOfCoinsDialog) {
    struct Case {
        int cash;
        std::optional<int> owned; // the stored count before
        bool buys;
        int cash_after;
        int owned_after; // -1: still absent
    };
    const Case cases[] = {{99, std::nullopt, false, 99, -1},
                          {0, 4, false, 0, 4},
                          {100, std::nullopt, true, 0, 1},
                          {250, 4, true, 150, 5},
                          {1000, -3, true, 900, 1}}; // a count below none buys the first piece
    for (const Case& c : cases) {
        store = MemoryProfileStore{};
        store.set_int("Cash", c.cash);
        if (c.owned) store.set_int("Banana", *c.owned);
        open_feeding();
        call("foodBtn", {std::string("Banana")});
        call("foodtextBtn", {1});
        call("BuyFood");
        const std::string what = std::to_string(c.cash) + " coins";
        EXPECT_EQ(store.get_int("Cash", -1), c.cash_after) << what;
        EXPECT_EQ(store.get_int("Banana", -1), c.owned_after) << what;
        EXPECT_EQ(shown("/Shop/shopDialogue"), !c.buys) << what;
        EXPECT_EQ(shown("/Shop/BuyDialogue"), !c.buys) << what;
        EXPECT_EQ(playing("coin"), c.buys) << what;
        // The coin texts show the new total at once; the owned label the new count.
        EXPECT_EQ(text("CashText"), std::to_string(c.cash_after)) << what;
        EXPECT_EQ(text("CashTextShop"), std::to_string(c.cash_after)) << what;
        EXPECT_EQ(menu().FruitText[1].get()->text, c.buys ? std::to_string(c.owned_after) : "unset") << what;
        // The care panel's count waits for the next start or feeding.
        EXPECT_EQ(text("BananaCountText"), std::to_string(c.owned ? *c.owned : 0)) << what;
    }
}

TEST_F(FoodShop, APurchaseLogsWhatItBoughtAndItsNewCount) {
    store.set_int("Cash", 300);
    store.set_int("WaterMelon", 2);
    open_feeding();
    log.take_unread();
    call("foodBtn", {std::string("WaterMelon")});
    call("BuyFood");
    EXPECT_THAT(log.take_unread(), ElementsAre("BuyFoodWaterMelon", "3", "food pref3"));
    EXPECT_EQ(shop_label("DialogCount"), "3") << "without a label choice the scene's own label is written";
}

TEST_F(FoodShop, OnlyTheFiveFoodsAreForSale) {
    // The remembered key is written as the scene passes it: a stray one must not cost coins or be written.
    for (const char* stray : {"", "Cash", "Diamond", "apple", "Apple ", "HealthAmount", "firstTimeFood"}) {
        store = MemoryProfileStore{};
        store.set_int("Cash", 500);
        store.set_int("Diamond", 7);
        store.set_int("firstTimeFood", 1);
        store.set_float("HealthAmount", 0.5f);
        open_feeding();
        const auto before = store.all();
        call("foodBtn", {std::string(stray)});
        call("BuyFood");
        EXPECT_EQ(store.all(), before) << '"' << stray << '"';
        EXPECT_FALSE(shown("/Shop/shopDialogue")) << stray;
        EXPECT_TRUE(shown("/Shop/BuyDialogue")) << stray;
        EXPECT_FALSE(playing("coin")) << stray;
    }
    for (const char* food : kFoodNames) {
        store = MemoryProfileStore{};
        store.set_int("Cash", 100);
        open_feeding();
        call("foodBtn", {std::string(food)});
        call("BuyFood");
        EXPECT_EQ(store.get_int(food, -1), food == std::string("Apple") ? 2 : 1) << food; // one free apple
        EXPECT_EQ(store.get_int("Cash", -1), 0) << food;
    }
}

TEST_F(FoodShop, TheLabelIndexPicksAShopLabelAndAnIndexOutsideTheListChangesNothing) {
    store.set_int("Cash", 1000);
    open_feeding();
    call("foodtextBtn", {3});
    for (int outside : {-1, 5, 1000}) {
        call("foodtextBtn", {outside});
        EXPECT_EQ(menu().foodTex.get(), menu().FruitText[3].get()) << outside;
    }
    call("foodBtn", {std::string("Orange")});
    call("BuyFood");
    EXPECT_EQ(shop_label("OrangeOwned"), "1");
    for (const char* other : {"AppleOwned", "BananaOwned", "BreadOwned", "WaterMelonOwned", "DialogCount"})
        EXPECT_EQ(shop_label(other), "unset") << other;
}

} // namespace
} // namespace yearling::testing
