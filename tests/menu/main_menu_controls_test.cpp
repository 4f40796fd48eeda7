// The main menu's controls: settings, panels, camera views, currency, ads, store links and the loading panel.
#include <limits>
#include <optional>

#include "menu_scene.hpp"
#include "platform/services/audio_output.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MenuControls = MenuTest;

// A node's path and whether it should be shown once the operation has run.
struct Mark {
    const char* path;
    bool active;
};

// One call of a settings operation and what it must leave behind. The stored value can differ from
// the argument: SelectSound with 5 or -1 stores 1, which is sound off. An empty music means that
// the row does not check the music.
struct SettingCase {
    const char* operation;
    int arg;
    std::optional<int> stored_sound; // before start: lets "sound on" start from off
    const char* key;
    int stored;
    std::vector<Mark> marks;
    std::optional<bool> music;
};

class MenuSettings : public MenuTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(MenuSettings, SetsMarksAndStoresTheChoice) {
    const SettingCase& c = GetParam();
    // Stored before the menu opens, because start-up applies the setting. The "sound on" row needs
    // this to begin from silence.
    if (c.stored_sound) store.set_int("Sound", *c.stored_sound);
    open_menu();
    // Cleared after start-up, so that the list compared below holds just the request made by the
    // call.
    requested_quality.requested.clear();
    call(c.operation, {c.arg});
    // The fallback of -1 is not an expected value in any row, so a key that was not written fails
    // here.
    EXPECT_EQ(store.get_int(c.key, -1), c.stored);
    for (const Mark& m : c.marks)
        EXPECT_EQ(shown(m.path), m.active) << m.path;
    if (c.music) {
        EXPECT_EQ(menu().MainenuSound.get()->is_playing(), *c.music);
    }
    if (std::string(c.operation) == "SelectQuality") {
        // The rows with 0 and 4 light the medium mark, yet the engine must still receive the
        // number itself and not a corrected one.
        EXPECT_THAT(requested_quality.requested, ElementsAre(c.arg)) << "every value reaches the engine";
        EXPECT_EQ(requested_quality.level(), c.arg) << "and becomes its level";
    }
}

// After start-up on a fresh profile the medium mark is lit and the male mark shown.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuSettings,
    ::testing::Values(
        SettingCase{
            "SelectQuality", 1, {}, "Quality", 1, {{"/LowQ", true}, {"/MedQ", false}, {"/HighQ", false}}, {}},
        SettingCase{
            "SelectQuality", 2, {}, "Quality", 2, {{"/LowQ", false}, {"/MedQ", true}, {"/HighQ", false}}, {}},
        SettingCase{
            "SelectQuality", 3, {}, "Quality", 3, {{"/LowQ", false}, {"/MedQ", false}, {"/HighQ", true}}, {}},
        SettingCase{
            "SelectQuality", 0, {}, "Quality", 0, {{"/LowQ", false}, {"/MedQ", true}, {"/HighQ", false}}, {}},
        SettingCase{
            "SelectQuality", 4, {}, "Quality", 4, {{"/LowQ", false}, {"/MedQ", true}, {"/HighQ", false}}, {}},
        SettingCase{"SelectSound", 0, 1, "Sound", 0, {{"/SoundOn", true}, {"/SoundOff", false}}, true},
        SettingCase{"SelectSound", 5, {}, "Sound", 1, {{"/SoundOn", false}, {"/SoundOff", true}}, false},
        SettingCase{"SelectSound", -1, {}, "Sound", 1, {{"/SoundOn", false}, {"/SoundOff", true}}, false},
        SettingCase{
            "GenderClick", 2, {}, "Gender", 2, {{"/MaleBtn/Mark", false}, {"/FemaleBtn/Mark", true}}, {}},
        SettingCase{
            "GenderClick", 1, {}, "Gender", 1, {{"/MaleBtn/Mark", true}, {"/FemaleBtn/Mark", false}}, {}},
        SettingCase{
            "GenderClick", 3, {}, "Gender", 3, {{"/MaleBtn/Mark", false}, {"/FemaleBtn/Mark", true}}, {}}));

TEST_F(MenuControls, SoundOnRestartsTheMusicFromItsStart) {
    open_menu();
    const auto& voices = dynamic_cast<SilentAudio&>(engine.audio()).voices();
    // voices is a reference to the live list, so its size is noted before the call. The music from
    // start-up is then the voice at before - 1, and the assertion on the size guards both lookups
    // that follow.
    const std::size_t before = voices.size();
    call("SelectSound", {0});
    ASSERT_EQ(voices.size(), before + 1) << "played again";
    EXPECT_FALSE(voices[before - 1].playing) << "the old voice stopped";
    EXPECT_EQ(voices.back().clip, "menu_music");
}

TEST_F(MenuControls, GenderStoredAsFemaleIsAppliedAgainAtTheNextStart) {
    open_menu();
    call("GenderClick", {2});
    // Opens a second menu on the same store, so the marks can only come from the saved choice.
    open_menu();
    EXPECT_FALSE(shown("/MaleBtn/Mark"));
    EXPECT_TRUE(shown("/FemaleBtn/Mark"));
    EXPECT_EQ(store.get_int("Gender", -1), 2);
}

TEST_F(MenuControls, PanelButtons) {
    struct Case {
        const char* operation;
        std::optional<int> first_time_hs;
        std::vector<Mark> after;
    };
    // PlayBtnClicked branches on "firstTimeHS": without a stored value it leads to the level
    // selection, with 3 to the horse selection, which also hides the background image.
    const Case cases[] = {
        {"PlayBtnClicked",
         {},
         {{"/MainMenu", false}, {"/LevelSelection", true}, {"/HorseSelecion", false}, {"/BGImage", true}}},
        {"PlayBtnClicked",
         3,
         {{"/MainMenu", false}, {"/LevelSelection", false}, {"/HorseSelecion", true}, {"/BGImage", false}}},
        {"BackOkBtn", {}, {{"/MainMenu", false}, {"/HorseCare", true}, {"/LevelSelection", false}}},
    };
    for (const Case& c : cases) {
        // A fresh store for each row, or the 3 written for the second would still be there in the
        // third.
        store = MemoryProfileStore{};
        if (c.first_time_hs) store.set_int("firstTimeHS", *c.first_time_hs);
        open_menu();
        call(c.operation);
        for (const Mark& m : c.after)
            EXPECT_EQ(shown(m.path), m.active) << c.operation << " " << m.path;
    }
}

TEST_F(MenuControls, FlagsHideAndOnlyAKnownFlagIsShown) {
    // There are three flags, 0 to 2. With 1 stored the middle one shows; 3 and -1 match none, so
    // all three must stay hidden.
    for (int stored : {1, 3, -1}) {
        store.set_int("Flag", stored);
        open_menu();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown(("/Flags/Flag" + std::to_string(i)).c_str()), i == stored) << stored;
    }
    // The last round stored -1 and left every flag hidden, so one is switched on to give HideFlags
    // something to hide.
    node("/Flags/Flag0").set_active(true);
    call("HideFlags");
    for (const char* flag : {"/Flags/Flag0", "/Flags/Flag1", "/Flags/Flag2"})
        EXPECT_FALSE(shown(flag));
}

// --- camera views

float distance_to(Node& cam, glm::vec3 point) {
    return glm::distance(cam.position(), point);
}

TEST_F(MenuControls, CameraStaysAtStartThenGlidesToACareViewAndStopsShortOfIt) {
    open_menu();
    Node& cam = node("/Cam");
    frames(10);
    EXPECT_EQ(cam.position(), kPoint1) << "no glide at start";

    call("CareBtnClicked", {2});
    EXPECT_TRUE(menu().ismove);
    EXPECT_EQ(menu().CamCount, 2);
    frames(1);
    // One frame closes 2 x frame time of the way.
    const glm::vec3 expected = kPoint1 + (kPoint2 - kPoint1) * static_cast<float>(2.0 * kFrame);
    // Compared with a small tolerance because the position is the result of float arithmetic.
    EXPECT_LT(glm::distance(cam.position(), expected), 1e-4f);

    int frames_run = 1;
    // At 60 frames a second each frame closes a thirtieth of the remaining way, so the distance
    // shrinks but does not reach zero. From 10 units away it takes about 204 frames to come within
    // 0.01; the limit of 2000 keeps a glide that does not end from hanging the test.
    while (menu().ismove && frames_run < 2000) {
        frames(1);
        ++frames_run;
    }
    EXPECT_FALSE(menu().ismove);
    const float left = distance_to(cam, kPoint2);
    EXPECT_LE(left, 0.01f);
    EXPECT_GT(left, 0.0f) << "stopped where it was, not snapped onto the view";
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
    // near -1; the absolute value accepts both.
    EXPECT_GT(std::abs(glm::dot(cam.rotation(), point2_rotation())), 0.9999f) << "turned with the same blend";
    const glm::vec3 rest = cam.position();
    frames(30);
    EXPECT_EQ(cam.position(), rest);
}

TEST_F(MenuControls, BackDuringAGlideTurnsTowardTheMenuViewWithoutReachingTheCareView) {
    open_menu();
    Node& cam = node("/Cam");
    call("CareBtnClicked", {2});
    frames(20);
    call("Banckcamclick");
    EXPECT_EQ(menu().CamCount, 0);
    // Tracks the closest approach to the care view from the moment of turning back, to show that
    // the camera does not finish the first glide before starting the second.
    float nearest_care_view = distance_to(cam, kPoint2);
    float last_to_menu_view = distance_to(cam, kPoint0);
    for (int i = 0; i < 2000 && menu().ismove; ++i) {
        frames(1);
        nearest_care_view = std::min(nearest_care_view, distance_to(cam, kPoint2));
        if (!menu().ismove) break; // the frame that ends the glide does not move
        // The distance must shrink in every frame that moves, so the camera heads straight for the
        // new target with no drift onward.
        EXPECT_LT(distance_to(cam, kPoint0), last_to_menu_view) << "frame " << i;
        last_to_menu_view = distance_to(cam, kPoint0);
    }
    EXPECT_FALSE(menu().ismove);
    EXPECT_LE(distance_to(cam, kPoint0), 0.01f);
    EXPECT_GT(nearest_care_view, 1.0f);
}

TEST_F(MenuControls, CareViewOutsideTheListDoesNothing) {
    open_menu();
    // One past the last view, one below the first, and a number far outside. A refused call must
    // leave both the glide flag and the starting view number 1 alone.
    for (int val : {3, -1, 1000}) {
        call("CareBtnClicked", {val});
        EXPECT_FALSE(menu().ismove) << val;
        EXPECT_EQ(menu().CamCount, 1) << val;
    }
    frames(5);
    EXPECT_EQ(node("/Cam").position(), kPoint1);
}

// --- currency

TEST_F(MenuControls, CurrencyAddsToTheStoredTotalAndShowsItInBothTexts) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* operation;
        const char* key;
        const char* menu_text;
        const char* shop_text;
        int before;
        int add;
        int after;
    };
    // Sums stop at the top of the 32-bit range: kMax - 5 + 100 would overflow and gives kMax. A
    // spend must be covered in full: 50 - 100 is refused and leaves 50, while 7 - 7 may go down to
    // exactly 0.
    const Case cases[] = {
        {"AddCash", "Cash", "CashText", "CashTextShop", 0, 100, 100},
        {"AddCash", "Cash", "CashText", "CashTextShop", 250, -100, 150},
        {"AddCash", "Cash", "CashText", "CashTextShop", kMax - 5, 100, kMax},
        // A spend that would take the total below zero changes nothing (here: a total already below it).
        {"AddCash", "Cash", "CashText", "CashTextShop", kMin + 5, -100, kMin + 5},
        {"AddCash", "Cash", "CashText", "CashTextShop", 50, -100, 50},
        {"AddDiamond", "Diamond", "Diamondtext", "DiamondTextShop", 3, 2, 5},
        {"AddDiamond", "Diamond", "Diamondtext", "DiamondTextShop", 7, -7, 0},
    };
    for (const Case& c : cases) {
        store = MemoryProfileStore{};
        open_menu();
        store.set_int(c.key, c.before); // written elsewhere after start: the stored total counts
        call(c.operation, {c.add});
        EXPECT_EQ(store.get_int(c.key, -1), c.after) << c.operation << " " << c.before << " + " << c.add;
        if (c.after == c.before) continue; // refused: nothing changes, the texts neither
        EXPECT_EQ(text(c.menu_text), std::to_string(c.after));
        EXPECT_EQ(text(c.shop_text), std::to_string(c.after));
    }
}

// --- ads and links

TEST_F(MenuControls, InterstitialOnlyWhenOneIsAvailable) {
    for (bool available : {false, true}) {
        open_menu();
        // Counted after the menu has opened, so that the difference belongs to AdCall alone.
        const std::size_t before = ads.shown().size();
        ads.set_interstitial_available(available);
        call("AdCall");
        EXPECT_EQ(ads.shown().size(), before + (available ? 1 : 0)) << available;
        if (available) {
            EXPECT_EQ(ads.shown().back(), AdKind::Interstitial);
        }
    }
}

TEST_F(MenuControls, StoreButtonsOpenExactlyTheConfiguredLinks) {
    struct Case {
        const char* store_page;
        const char* publisher;
        const char* operation;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"https://shop.test/app?id=a",
         "https://shop.test/dev?id=b",
         "RateUsBtn",
         {"https://shop.test/app?id=a"}},
        {"https://shop.test/app?id=a",
         "https://shop.test/dev?id=b",
         "MoreAppsBtn",
         {"https://shop.test/dev?id=b"}},
        {"", "https://shop.test/dev?id=b", "RateUsBtn", {}},
        {"https://shop.test/app?id=a", "", "MoreAppsBtn", {}},
    };
    for (const Case& c : cases) {
        // The links are set before the menu opens, so the controller has them from its start. An
        // empty link must open nothing, even when the other one is filled in.
        settings.store_page_url = c.store_page;
        settings.publisher_search_url = c.publisher;
        open_menu();
        const std::size_t before = url_opener.opened().size();
        call(c.operation);
        // The opener's list goes on growing from row to row, so only the part added since before
        // is copied and compared.
        const std::vector<std::string> opened(
            url_opener.opened().begin() + static_cast<std::ptrdiff_t>(before), url_opener.opened().end());
        EXPECT_EQ(opened, c.opened) << c.operation;
    }
}

// --- the loading panel

TEST_F(MenuControls, BackLoadingShowsAnEmptyPanelOnEverySecondCallForThreeSeconds) {
    open_menu();
    Node& panel = node("/Loading");
    // Four calls cover two full rounds: 1 and 3 leave the panel hidden, 2 and 4 show it. BackLo
    // counts on through the hiding, which keeps the alternation going.
    for (int call_number = 1; call_number <= 4; ++call_number) {
        // Filled partly before the call, so that an empty bar afterwards proves the reset and is
        // not left over from an earlier state.
        node("/Loading/Frame/Bar").get_component<Image>()->set_fill_amount(0.6f);
        call("backLoading");
        EXPECT_EQ(menu().BackLo, call_number);
        const bool shows = call_number % 2 == 0;
        ASSERT_EQ(panel.active_self(), shows) << "call " << call_number;
        if (!shows) continue;
        EXPECT_FLOAT_EQ(fill("/Loading/Frame/Bar"), 0.0f) << "call " << call_number;
        EXPECT_TRUE(panel.get_component<LoadingScript>()->isloading);
        // 179 frames and then one more make 180, which is three seconds at 60 frames a second; the
        // panel must still be there after the first part and gone after the last frame.
        frames(179);
        EXPECT_TRUE(panel.active_self()) << "call " << call_number << ": still shown before 3 s";
        EXPECT_GT(fill("/Loading/Frame/Bar"), 0.5f) << "the bar fills while shown";
        frames(1);
        EXPECT_FALSE(panel.active_self()) << "call " << call_number << ": hidden 3 s later";
    }
}

} // namespace
} // namespace yearling::testing
