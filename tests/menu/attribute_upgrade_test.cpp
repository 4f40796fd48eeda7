// Attribute upgrades: the transaction on the profile, and what the care scene shows after each one.
#include <map>
#include <string>

#include "menu/attribute_upgrade.hpp"
#include "menu_scene.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;

// Only Cash is stored, so the rest starts from defaults: level 1, price 100 and health 100 become
// 2, 120 and 120. A price equal to the coins held is accepted, and the returned price is that of
// the next upgrade, not the one just paid.
TEST(AttributeUpgrade, OneHealthUpgradeSpendsExactlyTheCoinsHeld) {
    MemoryProfileStore store;
    Log log;
    store.set_int("Cash", 100);
    const auto bought = buy_upgrade(store, Attribute::Health, log);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->cash, 0);
    EXPECT_EQ(bought->level, 2);
    EXPECT_EQ(bought->price, 120);
    // The result carries the value as label text, while the profile keeps it as a float.
    EXPECT_EQ(bought->value, "120");
    EXPECT_EQ(store.get_int("Cash", -1), 0);
    EXPECT_EQ(store.get_int("HealthAttribute", -1), 2);
    EXPECT_EQ(store.get_int("UpgradeHealthCash", -1), 120);
    EXPECT_EQ(store.get_float("HealthGameplay", -1.0f), 120.0f);
}

TEST(AttributeUpgrade, TooFewCoinsChangeNothing) {
    MemoryProfileStore store;
    Log log;
    store.set_int("Cash", 219); // one coin short of 100 + 120
    ASSERT_TRUE(buy_upgrade(store, Attribute::Health, log));
    const auto before = store.all();
    // Drops the lines logged so far, so that the exact match below sees only those of the refused
    // purchase.
    log.take_unread();
    EXPECT_FALSE(buy_upgrade(store, Attribute::Health, log));
    // Comparing the whole store catches a write to any key, not just to the coins.
    EXPECT_EQ(store.all(), before);
    EXPECT_THAT(log.take_unread(), ElementsAre("Not Enough Cash"));
    EXPECT_EQ(store.get_int("Cash", -1), 119);
}

TEST(AttributeUpgrade, RepeatedUpgradesRaisePriceAndValueByTheirSteps) {
    struct Case {
        Attribute attribute;
        const char* level_key;
        const char* price_key;
        const char* value_key;
        int times;
        int cost;          // sum of the prices paid
        const char* value; // after the last upgrade
    };
    // The prices paid run 100, 120, 140, 160, 180, which is 700 for five upgrades and 360 for
    // three. Attack goes from 10 to 35 and defence from 5 to 30 in steps of 5, health from 100 to
    // 160 in steps of 20.
    const Case cases[] = {
        {Attribute::Attack, "AttackAttribute", "UpgradeAttackCash", "Attack", 5, 700, "35"},
        {Attribute::Defence, "DefenceAttribute", "UpgradeDefenceCash", "Defence", 5, 700, "30"},
        {Attribute::Health, "HealthAttribute", "UpgradeHealthCash", "HealthGameplay", 3, 360, "160"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value_key);
        MemoryProfileStore store;
        Log log;
        // Covers the dearest row, 700, so no purchase in the loop is refused for lack of coins.
        store.set_int("Cash", 1000);
        std::string value;
        for (int i = 0; i < c.times; ++i) {
            const auto bought = buy_upgrade(store, c.attribute, log);
            ASSERT_TRUE(bought) << i;
            EXPECT_EQ(bought->price, 100 + 20 * (i + 1));
            value = bought->value;
        }
        EXPECT_EQ(store.get_int("Cash", -1), 1000 - c.cost);
        EXPECT_EQ(store.get_int(c.level_key, -1), 1 + c.times);
        EXPECT_EQ(store.get_int(c.price_key, -1), 100 + 20 * c.times);
        EXPECT_EQ(value, c.value);
        // The other two attributes are untouched: their keys are still absent.
        std::map<std::string, StoredValue> written = store.all();
        for (const char* key : {c.level_key, c.price_key, c.value_key, "Cash"})
            written.erase(key);
        // The message is only built when the check fails, and then the map has a first entry;
        // begin() is never dereferenced on an empty map.
        EXPECT_TRUE(written.empty()) << written.begin()->first;
    }
}

TEST(AttributeUpgrade, StoredValuesAreRaisedFromWhereTheyStand) {
    MemoryProfileStore store;
    Log log;
    store.set_int("Cash", 500);
    store.set_float("HealthGameplay", 87.5f);
    store.set_int("HealthAttribute", 7);
    store.set_int("UpgradeHealthCash", 220);
    const auto bought = buy_upgrade(store, Attribute::Health, log);
    ASSERT_TRUE(bought);
    // 87.5 + 20 keeps its fraction in the text. The upgrade costs the stored 220, which leaves 500
    // - 220 = 280 coins and raises the next price to 240.
    EXPECT_EQ(bought->value, "107.5");
    EXPECT_EQ(store.get_int("HealthAttribute", -1), 8);
    EXPECT_EQ(store.get_int("UpgradeHealthCash", -1), 240);
    EXPECT_EQ(store.get_int("Cash", -1), 280);
}

// Subtracting a price of -500 would add 500 coins. Read as 100, it refuses 50 coins and takes all
// of 100, and the purchase replaces the bad stored price with 120.
TEST(AttributeUpgrade, ANegativeStoredPriceIsNotPaidOut) {
    MemoryProfileStore store;
    Log log;
    store.set_int("Cash", 50);
    store.set_int("UpgradeDefenceCash", -500);
    EXPECT_FALSE(buy_upgrade(store, Attribute::Defence, log)) << "priced as 100, which 50 coins do not pay";
    EXPECT_EQ(store.get_int("Cash", -1), 50);
    store.set_int("Cash", 100);
    ASSERT_TRUE(buy_upgrade(store, Attribute::Defence, log));
    EXPECT_EQ(store.get_int("Cash", -1), 0);
    EXPECT_EQ(store.get_int("UpgradeDefenceCash", -1), 120);
    EXPECT_TRUE(log.contains("stored defence upgrade price -500 is not a price; read as 100"));
}

class MenuUpgrades : public MenuTest {
protected:
    // The coins are stored before the menu opens so that its labels start from them. The sound is
    // attached afterwards, with the clip name that coin_sounds looks for.
    void open_with_coins(int cash) {
        store.set_int("Cash", cash);
        open_menu();
        AudioSource& sound = engine.create_node("CoinSound").add_component<AudioSource>();
        sound.clip = "coin";
        menu().coinSound = &sound;
    }
    // Counts voices by clip name. The cast to a reference throws if the engine runs on another
    // audio class, so a wrong setup cannot pass as zero sounds.
    std::size_t coin_sounds() {
        std::size_t count = 0;
        for (const auto& voice : dynamic_cast<SilentAudio&>(engine.audio()).voices())
            count += voice.clip == "coin";
        return count;
    }
};

TEST_F(MenuUpgrades, EachButtonShowsItsOwnLabelsAndBothCoinTexts) {
    struct Case {
        const char* operation;
        const char* level_label;
        const char* price_label;
        const char* value_label;
        const char* value;
    };
    const Case cases[] = {
        {"HealthAttributeBtnClicked", "HealthAttributeText", "HealthAmount", "HealthTextStats", "120"},
        {"DefenceAttributeBtnClicked", "DefenceAttributeText", "DefenceAmount", "DefenceTextStats", "10"},
        {"AttackAttributeBtnClicked", "AttackattributeText", "AttackAmount", "AttackTextStats", "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A fresh profile for each row; otherwise levels and prices bought by the previous button
        // would show in the labels.
        store = MemoryProfileStore{};
        open_with_coins(130);
        std::map<std::string, std::string> before;
        for (const TextField& t : kMenuTexts)
            before[t.name] = text(t.name);
        const std::size_t sounds = coin_sounds();
        call(c.operation);
        // Starts from the texts before the press and changes only the five labels the button may
        // touch. The loop over kMenuTexts then also proves that the others kept their text.
        std::map<std::string, std::string> expected = before;
        // 130 coins less the first price of 100.
        expected["CashText"] = expected["CashTextShop"] = "30";
        expected[c.level_label] = "2";
        expected[c.price_label] = "120";
        expected[c.value_label] = c.value;
        for (const TextField& t : kMenuTexts)
            EXPECT_EQ(text(t.name), expected[t.name]) << t.name;
        // Compared with the count before the press, so sounds already listed do not matter.
        EXPECT_EQ(coin_sounds(), sounds + 1);
    }
}

TEST_F(MenuUpgrades, TooFewCoinsShowNothingAndStaySilent) {
    // One coin below the first price of 100, which is the same for all three attributes.
    open_with_coins(99);
    std::map<std::string, std::string> before;
    for (const TextField& t : kMenuTexts)
        before[t.name] = text(t.name);
    const auto stored = store.all();
    for (const char* operation :
         {"HealthAttributeBtnClicked", "DefenceAttributeBtnClicked", "AttackAttributeBtnClicked"})
        call(operation);
    for (const TextField& t : kMenuTexts)
        EXPECT_EQ(text(t.name), before[t.name]) << t.name;
    EXPECT_EQ(store.all(), stored);
    EXPECT_EQ(coin_sounds(), 0u);
}

TEST_F(MenuUpgrades, TheCombatLabelCatchesUpAtTheNextStart) {
    open_with_coins(1000);
    call("AttackAttributeBtnClicked");
    call("DefenceAttributeBtnClicked");
    EXPECT_EQ(text("AttackTextStats"), "15");
    EXPECT_EQ(text("CPText"), "CP 10");
    // Opens the menu again on the same profile. The combat label then follows the attack value, 10
    // before and 15 now, and the coins show 1000 - 2 * 100 = 800.
    open_menu();
    EXPECT_EQ(text("CPText"), "CP 15");
    EXPECT_EQ(text("DefenceTextStats"), "10");
    EXPECT_EQ(text("AttackattributeText"), "2");
    EXPECT_EQ(text("AttackAmount"), "120");
    EXPECT_EQ(text("CashTextShop"), "800");
}

} // namespace
} // namespace yearling::testing
