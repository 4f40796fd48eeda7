// The customization screen: opening a kind, previews of locked items, buying items 3 and 4 of each kind,
// the buy control's kinds, BuyButtonClicked's arguments, and the camera poses.
#include "stable/pose_glide.hpp"
#include "stable_scene.hpp"

namespace yearling::testing {
namespace {

class Customization : public StableTest {
protected:
    // Both root nodes are built inactive, so the stable starts first and the screen is switched on
    // afterwards. CustoUi carries the script and its controls, Custo the models and the camera,
    // and a test needs both.
    void open_screen() {
        open_stable();
        node("/CustoUi").set_active(true);
        node("/Custo").set_active(true);
        frames(1);
    }
    // Collects each item's own active flag, index 0 being item 1, so a hidden parent does not
    // change the result. Legs have one list per leg, so a leg is asked for by its full word, such
    // as LegBL.
    std::vector<bool> items(const std::string& word) {
        std::vector<bool> out;
        for (int n = 1; n <= 4; ++n)
            out.push_back(shown(("/Custo/Items/" + word + std::to_string(n)).c_str()));
        return out;
    }
};

// The scene is built with only item 4 of each list active, so this pattern appears only once the
// screen has switched the items itself.
const std::vector<bool> kFirst{true, false, false, false};

TEST_F(Customization, OpeningAKindOnAFreshProfileShowsItemOneOfEveryKindAndStoresIt) {
    open_screen();
    // Only the face, kind 1, is opened, yet the blanket and all four legs must be set as well. The
    // lock and the buy control start shown and the price starts as "unset", so the checks below
    // also need the screen to have written them.
    screen().horseCustomizationBtn(1);
    for (const char* word : {"Blanket", "Face", "LegBL", "LegBR", "LegFL", "LegFR"})
        EXPECT_EQ(items(word), kFirst) << word;
    EXPECT_FALSE(shown("/CustoUi/Lock"));
    EXPECT_FALSE(shown("/CustoUi/BuyBtn"));
    EXPECT_EQ(text("/CustoUi/Price"), "");
    EXPECT_EQ(pref(keys::SelectedBlanket), 1);
    EXPECT_EQ(pref(keys::SelectedFace), 1);
    EXPECT_EQ(pref(keys::SelectedLeg), 1);
    // No frame has run since the kind was opened, so the glide is still under way.
    EXPECT_TRUE(screen().ismove);
}

TEST_F(Customization, ALockedItemIsPreviewedWithItsPriceAndLeavesTheChoice) {
    open_screen();
    screen().horseCustomizationBtn(1);
    // Item 3 has no stored status. Its price is entry 2 of kItemPrices, 500, and previewing it
    // must leave the stored face at 1.
    screen().HorseM(3);
    EXPECT_EQ(items("Face"), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(shown("/CustoUi/Lock"));
    EXPECT_TRUE(shown("/CustoUi/BuyBtn"));
    EXPECT_EQ(text("/CustoUi/Price"), "500");
    EXPECT_EQ(pref(keys::SelectedFace), 1);
    screen().HorseBlanket(2); // free: chosen at once, lock hidden
    EXPECT_EQ(pref(keys::SelectedBlanket), 2);
    EXPECT_FALSE(shown("/CustoUi/Lock"));
    EXPECT_EQ(text("/CustoUi/Price"), "");
}

TEST_F(Customization, ItemThreeCostsEntryTwoAndItemFourEntryThreeForEveryKind) {
    struct Case {
        int kind;
        void (HorseCustomizationScript::*show)(int);
        const char* word;
        const IntKey* choice;
    };
    // Each row ties a kind's number to the method that shows its items, the word in its status
    // keys and its stored choice. The leg is one kind with one choice and one status per item,
    // although four models change.
    const Case kinds[] = {{0, &HorseCustomizationScript::HorseBlanket, "Blanket", &keys::SelectedBlanket},
                          {1, &HorseCustomizationScript::HorseM, "Face", &keys::SelectedFace},
                          {2, &HorseCustomizationScript::horseLeg, "Leg", &keys::SelectedLeg}};
    // 3 * 1300 = 3900 pays for exactly the six purchases, so the last one, leg 4 for 800, is made
    // with the exact sum and leaves 0.
    set_pref(keys::Cash, 3 * (500 + 800));
    open_screen();
    int cash = pref(keys::Cash);
    for (const Case& c : kinds) {
        for (int item : {3, 4}) {
            // The buy control takes its kind from the last one opened, so the kind has to be
            // opened before the item is shown and bought.
            screen().horseCustomizationBtn(c.kind);
            (screen().*c.show)(item);
            // Prices count from 0 and items from 1: item 3 reads entry 2, 500, and item 4 reads
            // entry 3, 800. The price is read before buying, while the item is still locked.
            EXPECT_EQ(text("/CustoUi/Price"),
                      std::to_string(kItemPrices[static_cast<std::size_t>(item - 1)]));
            screen().horseCustomizationBuyBtn();
            cash -= kItemPrices[static_cast<std::size_t>(item - 1)];
            EXPECT_EQ(pref(keys::Cash), cash) << c.word << item;
            EXPECT_EQ(pref(keys::item_status(c.word, item)), 1) << c.word << item;
            EXPECT_EQ(pref(*c.choice), item) << c.word << item;
            EXPECT_FALSE(shown("/CustoUi/Lock"));
            EXPECT_EQ(text("/Hud/Cash"), std::to_string(cash));
            EXPECT_EQ(text("/Hud/CashShop"), std::to_string(cash));
        }
    }
    EXPECT_EQ(cash, 0);
    // Three kinds with two items each tell one change per purchase. The assertion also guards the
    // call to back() that follows.
    ASSERT_EQ(told.size(), 6u);
    EXPECT_EQ(told.back().texts, kCoinHud | kCoinShop);
    // Leg 3 was shown just before, so item 4 being active here is not simply left over from the
    // way the scene was built.
    EXPECT_EQ(items("LegFR"), (std::vector<bool>{false, false, false, true}));
}

TEST_F(Customization, ShortOfCoinsTheDialogShowsAndNothingIsWritten) {
    // One coin short of item 4's 800.
    set_pref(keys::Cash, 799);
    open_screen();
    screen().horseCustomizationBtn(2);
    screen().horseLeg(4);
    screen().horseCustomizationBuyBtn();
    EXPECT_TRUE(shown("/CustoUi/NotEnoughCash"));
    EXPECT_EQ(pref(keys::Cash), 799);
    // Looks for the stored key itself, so even a written 0 would fail here.
    EXPECT_FALSE(has_pref("Leg4Status"));
    EXPECT_EQ(pref(keys::SelectedLeg), 1);
}

TEST_F(Customization, OnlyItemsForSaleOfTheThreeKindsCanBeBought) {
    // Enough for any item, so no row below can be refused for lack of coins.
    set_pref(keys::Cash, 10000);
    set_pref(keys::item_status("Face", 4), 1);
    open_screen();
    struct Case {
        const char* word;
        int item;
        const char* key;
    };
    // The rows cover free items 1 and 2, numbers outside the list, a word paired with another
    // kind's key, a word that is no kind, and an owned item. Cash is checked after each row, so a
    // wrong charge is reported with its arguments.
    const Case refused[] = {{"Blanket", 1, "SelectedBlanket"}, {"Blanket", 2, "SelectedBlanket"},
                            {"Blanket", 5, "SelectedBlanket"}, {"Blanket", 0, "SelectedBlanket"},
                            {"Face", 3, "SelectedLeg"},        {"Tail", 3, "SelectedTail"},
                            {"Face", 4, "SelectedFace"}, // owned already: nothing to pay
                            {"Leg", -3, "SelectedLeg"}};
    for (const Case& c : refused) {
        screen().BuyButtonClicked(c.word, c.item, c.key);
        EXPECT_EQ(pref(keys::Cash), 10000) << c.word << c.item << c.key;
    }
    EXPECT_FALSE(has_pref("Face3Status"));
    EXPECT_FALSE(has_pref("Tail3Status"));
    EXPECT_FALSE(has_pref("Blanket1Status"));
    EXPECT_EQ(pref(keys::SelectedFace), 4); // the owned one shows its lock state: chosen

    screen().CustomizationBtnValue = 3; // no such kind: the buy control does nothing
    // Blanket 3 is for sale at 500 and affordable, so a buy control that fell back to the blanket
    // would change the cash.
    screen().currentHorseBlanket = 3;
    screen().horseCustomizationBuyBtn();
    EXPECT_EQ(pref(keys::Cash), 10000);
}

TEST_F(Customization, AValueOutsideOneToFourHidesTheKindAndShowsNoPrice) {
    open_screen();
    screen().horseCustomizationBtn(0);
    screen().HorseBlanket(3);
    // Makes sure the lock is up before the first bad value, so that value has to take it down; the
    // later ones find it hidden already.
    ASSERT_TRUE(shown("/CustoUi/Lock"));
    for (int bad : {0, 5, -1}) {
        screen().HorseBlanket(bad);
        EXPECT_EQ(items("Blanket"), (std::vector<bool>(4, false))) << bad;
        EXPECT_FALSE(shown("/CustoUi/Lock")) << bad;
        EXPECT_EQ(text("/CustoUi/Price"), "") << bad;
        EXPECT_EQ(pref(keys::SelectedBlanket), 1) << bad;
    }
    // The kind stays 0, as opened at the start of the test.
    screen().horseCustomizationBtn(7); // no such kind: nothing moves
    EXPECT_EQ(screen().CustomizationBtnValue, 0);
}

TEST_F(Customization, TheCameraGlidesToTheKindsViewAndJumpsToTheWholeHorse) {
    open_screen();
    Node& camera = node("/Custo/Camera");
    // The camera is built at (7, 7, 7), away from every pose, so equality with Original proves the
    // jump. Jumps are compared exactly, glides only within kPoseArrival.
    screen().cameraOrignal();
    EXPECT_EQ(camera.position(), node("/Custo/Original").position());
    screen().horseCustomizationBtn(2);
    frames(600);
    EXPECT_LE(glm::distance(camera.position(), node("/Custo/View2").position()), kPoseArrival);
    EXPECT_FALSE(screen().ismove);
    // Two frames leave this glide unfinished, so HorseSelection has to end it as well as place the
    // camera at View3.
    screen().horseCustomizationBtn(1);
    frames(2);
    screen().HorseSelection();
    EXPECT_FALSE(screen().ismove);
    EXPECT_EQ(camera.position(), node("/Custo/View3").position());
    screen().horseCustomizationBtn(0);
    // One frame takes the camera off View3 towards View0. SelectButtonClicked then resets the
    // position but not ismove, which is why the next frame moves the camera away from Original
    // again.
    frames(1);
    screen().SelectButtonClicked(); // back at the start; the glide carries on from there
    EXPECT_EQ(camera.position(), node("/Custo/Original").position());
    EXPECT_TRUE(screen().ismove);
    frames(1);
    EXPECT_NE(camera.position(), node("/Custo/Original").position());
}

} // namespace
} // namespace yearling::testing
