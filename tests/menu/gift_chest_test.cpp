// The gift chest and the rewarded video on the care scene: the chest's button and label follow the clock,
// it pays once per period, and a watched video pays 100 coins even when it ends after the scene is gone.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "menu_scene.hpp"
#include "platform/ui/button.hpp"
#include "profile/game_events.hpp"

namespace yearling::testing {
namespace {

// The fixture fixes the clock here, so time moves only where a test calls clock.fix() again;
// running frames brings the chest no nearer to opening.
constexpr std::uint64_t kNow = 638'000'000'000'000'000ULL;
constexpr std::uint64_t kSecond = kTicksPerSecond;
constexpr std::uint64_t kDay = 86'400 * kSecond;
constexpr std::uint64_t kMs = kSecond / 1000;

// Hears the coin event in whatever scene is running, as a level's HUD would.
class CurrencyEar final : public BehaviourOf<CurrencyEar> {
public:
    static constexpr const char* type_name = "CurrencyEar";
    static void describe(TypeBuilder<CurrencyEar>&) {}
    std::vector<CurrencyChanged> heard;

protected:
    void awake() override {
        // The callback captures this, so it must not run once the component is gone; the
        // connection is a member and lasts no longer than the component.
        connection_ = GameEvents::of(engine()).currency_changed.subscribe(
            *this, [this](const CurrencyChanged& change) { heard.push_back(change); });
    }

private:
    StaticEvent<const CurrencyChanged&>::Connection connection_;
};

class GiftChest : public MenuTest {
protected:
    GiftChest() {
        types.add<CurrencyEar>();
        clock.fix(kNow);
    }

    // The menu scene with the chest's nodes: its button (0: ready mark, 1: claim button, 2: the label) and
    // its dialog (2: the closed chest, 3: the opened one, whose child 0 shows the amount).
    void open_menu_with_chest() {
        // The menu opens first, because the nodes made below are wired into that scene's
        // controller. Whatever start-up should find in the profile must be stored before this
        // call.
        open_menu();
        Node& button = engine.create_node("GifBtn");
        // Buttons, mark and label start in states that a ready chest does not show, so a ready
        // chest after the first frame is the controller's work.
        button.add_component<Button>().interactable = false;
        button.create_child("Ready").set_active(false);
        button.create_child("Claim").add_component<Button>().interactable = false;
        Text& label = button.create_child("chestTimer").add_component<Text>();
        label.text = "--:--";
        Node& dialog = engine.create_node("GiftDialog");
        // The dialog's children go by index: Title and CloseBtn take 0 and 1 so that Closed lands
        // on 2 and Opened on 3.
        dialog.create_child("Title");
        dialog.create_child("CloseBtn");
        dialog.create_child("Closed");
        Node& opened = dialog.create_child("Opened");
        opened.set_active(false);
        opened.create_child("Amount").add_component<Text>().text = "+0";
        AudioSource& sound = engine.create_node("CoinSound").add_component<AudioSource>();
        sound.clip = "coin";
        MainMenuScript& m = menu();
        m.GifBtn = &button;
        m.GiftDialog = &dialog;
        m.chestTimer = &label;
        m.coinSound = &sound;
        frames(1);
    }

    bool chest_button_open() { return node("/GifBtn").get_component<Button>()->interactable; }
    bool claim_open() { return node("/GifBtn/Claim").get_component<Button>()->interactable; }
    bool ready_mark() { return node("/GifBtn/Ready").active_self(); }
    const std::string& label() { return node("/GifBtn/chestTimer").get_component<Text>()->text; }
    const std::string& amount() { return node("/GiftDialog/Opened/Amount").get_component<Text>()->text; }
    int cash() { return store.get_int("Cash", 0); }
    // Counts matching voices whether or not they still play, which gives the plays so far. The
    // reference cast throws std::bad_cast if the engine has another audio output.
    std::size_t coin_sounds() {
        const auto& voices = dynamic_cast<SilentAudio&>(engine.audio()).voices();
        return static_cast<std::size_t>(
            std::count_if(voices.begin(), voices.end(), [](const auto& v) { return v.clip == "coin"; }));
    }
    void expect_ready(bool ready) {
        EXPECT_EQ(chest_button_open(), ready);
        EXPECT_EQ(claim_open(), ready);
        EXPECT_EQ(ready_mark(), ready);
        if (ready) {
            EXPECT_EQ(label(), "Ready");
        }
    }
};

TEST_F(GiftChest, AFreshProfileOpensAtOnceAndPaysOnce) {
    store.set_int("Cash", 40);
    open_menu_with_chest();
    expect_ready(true);

    call("GiftBtnClicked");
    // The amount is random, so it is taken from the balance: with 125 coins afterwards the gift
    // was 85 and the dialog must read "+85".
    const int gift = cash() - 40;
    EXPECT_GE(gift, 80);
    EXPECT_LE(gift, 99);
    EXPECT_EQ(amount(), "+" + std::to_string(gift));
    EXPECT_EQ(text("CashText"), std::to_string(cash()));
    EXPECT_EQ(text("CashTextShop"), std::to_string(cash()));
    EXPECT_FALSE(node("/GiftDialog/Closed").active_self());
    EXPECT_TRUE(node("/GiftDialog/Opened").active_self());
    EXPECT_EQ(store.get_text("LastChestOpen1", ""), std::to_string(kNow));
    EXPECT_EQ(menu().last_chest_open(), kNow);
    EXPECT_EQ(coin_sounds(), 1u);
    expect_ready(false); // closed in the same frame, before any update

    // A second click in the same frame, a call, or the disabled buttons: nothing more is paid.
    call("GiftBtnClicked");
    // The disabled buttons refuse the press themselves, while the direct calls before and after
    // bypass them and must be refused by the controller.
    EXPECT_FALSE(node("/GifBtn").get_component<Button>()->click());
    EXPECT_FALSE(node("/GifBtn/Claim").get_component<Button>()->click());
    frames(1);
    call("GiftBtnClicked");
    EXPECT_EQ(cash(), 40 + gift);
    EXPECT_EQ(amount(), "+" + std::to_string(gift));
    EXPECT_EQ(coin_sounds(), 1u);
    EXPECT_TRUE(log.contains("GiftBtnClicked: the gift chest is not ready"));
    EXPECT_EQ(label(), "00:00") << "a whole day left, on a clock that stood still";
}

TEST_F(GiftChest, TheLabelCountsDownAndTheChestOpensAMillisecondAfterItsPeriod) {
    store.set_text("LastChestOpen1", std::to_string(kNow));
    open_menu_with_chest();
    expect_ready(false);
    struct Step {
        std::uint64_t at;
        bool ready;
        const char* label;
    };
    // At 16 ms, 86,399.984 seconds are left. Whole hours drop out, leaving 59 minutes and 59.984
    // seconds, and the seconds round to 60. Exactly 23 hours left therefore reads 00:00, and the
    // period ends only when the rest falls below zero, a millisecond past the day.
    const Step steps[] = {
        {kNow + 16 * kMs, false, "59:60"},       {kNow + kSecond + 16 * kMs, false, "59:59"},
        {kNow + 3600 * kSecond, false, "00:00"}, {kNow + 3600 * kSecond + 500 * kMs, false, "59:60"},
        {kNow + kDay - kSecond, false, "00:01"}, {kNow + kDay, false, "00:00"},
        {kNow + kDay + kMs, true, "Ready"}};
    for (const Step& s : steps) {
        clock.fix(s.at);
        frames(1);
        SCOPED_TRACE(s.label);
        expect_ready(s.ready);
        EXPECT_EQ(label(), s.label);
    }
}

TEST_F(GiftChest, AClockSetBackBeforeTheLastOpeningMakesItReadyAtOnce) {
    open_menu_with_chest();
    call("GiftBtnClicked");
    const int after_first = cash();
    // Now lies a second before the stamp. Simple subtraction would leave 86,401 seconds to wait,
    // but the chest must open.
    clock.fix(kNow - kSecond);
    frames(1);
    expect_ready(true);
    call("GiftBtnClicked");
    EXPECT_GT(cash(), after_first);
    EXPECT_EQ(store.get_text("LastChestOpen1", ""), std::to_string(kNow - kSecond));
}

TEST_F(GiftChest, TheStoredStampAndTheScenePeriodAreHonoured) {
    // 86,390 seconds are left; without the 23 whole hours 3,590 remain, which is 59 minutes and 50
    // seconds.
    store.set_text("LastChestOpen1", std::to_string(kNow - 10 * kSecond));
    open_menu_with_chest();
    expect_ready(false);
    EXPECT_EQ(label(), "59:50");

    menu().TimeInMintues = 0.1f; // six seconds: over
    frames(1);
    expect_ready(true);
    menu().TimeInMintues = -3.0f; // broken: one day again
    frames(1);
    expect_ready(false);
}

TEST_F(GiftChest, EveryAmountFrom80To99ComesUpAndNoOther) {
    open_menu_with_chest();
    std::set<int> seen;
    std::uint64_t now = kNow;
    for (int i = 0; i < 2000; ++i) {
        const int before = cash();
        // No frame is run in this loop, so a claim has to judge readiness from the clock at the
        // moment of the call. A refused claim would put a 0 into the set and fail the check for
        // the least amount.
        call("GiftBtnClicked");
        seen.insert(cash() - before);
        now += kDay + kMs;
        clock.fix(now);
    }
    // The three checks pin the set down together: twenty different whole numbers from 80 to 99 can
    // only be all of them.
    EXPECT_EQ(*seen.begin(), 80);
    EXPECT_EQ(*seen.rbegin(), 99);
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(GiftChest, AWatchedVideoPaysAHundredAndAnAbortedOneNothing) {
    store.set_int("Cash", 5);
    open_menu_with_chest();
    log.take_unread();
    call("VideoButtonClicked");
    ASSERT_EQ(ads.rewarded_waiting(), 1u);
    EXPECT_TRUE(log.contains("Video first"));
    ASSERT_TRUE(ads.finish_rewarded(true));
    EXPECT_EQ(cash(), 105);
    EXPECT_EQ(text("CashText"), "105");
    EXPECT_EQ(text("CashTextShop"), "105");
    EXPECT_EQ(coin_sounds(), 1u);

    call("VideoButtonClicked");
    // Emptied after the request and before the end, so that whatever is unread afterwards comes
    // from the aborted video.
    log.take_unread();
    ASSERT_TRUE(ads.finish_rewarded(false));
    EXPECT_EQ(cash(), 105);
    EXPECT_EQ(coin_sounds(), 1u);
    EXPECT_THAT(log.take_unread(), ::testing::IsEmpty());

    ads.set_rewarded_available(false);
    const std::size_t shown = ads.shown().size();
    call("VideoButtonClicked");
    EXPECT_EQ(ads.shown().size(), shown) << "nothing shown without a video";
    EXPECT_EQ(ads.rewarded_waiting(), 0u);
    EXPECT_THAT(log.take_unread(), ::testing::IsEmpty());
}

TEST_F(GiftChest, AVideoThatEndsAfterTheSceneChangePaysIntoTheProfile) {
    store.set_int("Cash", 7);
    store.set_int("Diamond", 3);
    open_menu_with_chest();
    call("VideoButtonClicked");
    call("VideoButtonClicked"); // two queued: one ends in the level, one back in a new care scene
    // The level takes the menu scene's place and has no menu controller, so the coins must reach
    // the store and the event without one.
    scene([](Scene& s) { s.root().create_child("Hud").add_component<CurrencyEar>(); });
    frames(1);
    ASSERT_TRUE(ads.finish_rewarded(true));
    EXPECT_EQ(cash(), 107);
    // The reference points into the level's component, so it must not be used after open_menu()
    // below replaces the scene.
    const auto& heard = node("/Hud").get_component<CurrencyEar>()->heard;
    ASSERT_EQ(heard.size(), 1u);
    // The event carries the new totals, not the 100 coins added; the diamonds come along
    // unchanged.
    EXPECT_EQ(heard[0].cash, 107);
    EXPECT_EQ(heard[0].diamond, 3);
    EXPECT_EQ(heard[0].texts, kCoinHud | kCoinShop);
    EXPECT_TRUE(log.contains("Video"));

    open_menu(); // a new controller: the late video's coins reach its texts through the event
    EXPECT_EQ(text("CashText"), "107");
    ASSERT_TRUE(ads.finish_rewarded(true));
    EXPECT_EQ(cash(), 207);
    EXPECT_EQ(text("CashText"), "207");
    EXPECT_EQ(text("CashTextShop"), "207");
}

TEST_F(GiftChest, AVideoAbortedAfterTheSceneChangePaysNothing) {
    open_menu_with_chest();
    call("VideoButtonClicked");
    scene([](Scene&) {});
    frames(1);
    ASSERT_TRUE(ads.finish_rewarded(false));
    // Asks for the key itself, because cash() reads 0 for a missing key as well as for a stored 0,
    // and an aborted video must not write at all.
    EXPECT_EQ(store.find("Cash"), nullptr);
}

} // namespace
} // namespace yearling::testing
