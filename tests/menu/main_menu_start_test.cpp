// The care scene's start-up: the display filled from the profile, the stored settings applied, the services
// started and the first-run jump.
#include <algorithm>
#include <map>
#include <optional>

#include "menu_scene.hpp"
#include "platform/services/analytics.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;

using MenuStart = MenuTest;

// Nothing is stored before open_menu, so each text checked here comes from a default. CPText
// follows the attack value: both show 10 here, and both show 25 in the stored-profile test.
TEST_F(MenuStart, FreshProfileShowsEveryDefault) {
    open_menu();
    const std::map<std::string, std::string> expected = {
        {"CashText", "0"},
        {"CashTextShop", "0"},
        {"Diamondtext", "0"},
        {"DiamondTextShop", "0"},
        {"NameText", "abc"},
        {"PlayerLevelText", "LVL 1"},
        {"PlayerLevelTextStats", "1"},
        {"CPText", "CP 10"},
        {"ExperienceText", "0 / 1000"},
        {"ExperienceTextStats", "0 / 1000"},
        {"HuntedAnimalsText", "0"},
        {"HealthTextStats", "100"},
        {"AttackTextStats", "10"},
        {"DefenceTextStats", "5"},
        {"HealthAttributeText", "1"},
        {"HealthAmount", "100"},
        {"DefenceAttributeText", "1"},
        {"DefenceAmount", "100"},
        {"AttackattributeText", "1"},
        {"AttackAmount", "100"},
        {"AppleCountText", "1"},
        {"BananaCountText", "0"},
        {"BreadCountText", "0"},
        {"OrangeCountText", "0"},
        {"WatermelonCountText", "0"},
    };
    // The map keys are node names under /Hud, so they must match kMenuTexts letter for letter, odd
    // spellings included. Each widget is built with the text "unset", so even a plain "0" proves
    // that start-up wrote it.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(name), value) << name;

    struct Shown {
        const char* path;
        bool active;
    };
    // The quality, sound and gender marks, the mission buttons and the last two flags are built in
    // the opposite state, so start-up has to change them. Flag0, BGImage, MainMenu and
    // HorseSelecion are built as expected here, and those rows catch a start-up that hides or
    // opens the wrong thing.
    const Shown marks[] = {{"/LowQ", false},           {"/MedQ", true},        {"/HighQ", false},
                           {"/SoundOn", true},         {"/SoundOff", false},   {"/MaleBtn/Mark", true},
                           {"/FemaleBtn/Mark", false}, {"/Flags/Flag0", true}, {"/Flags/Flag1", false},
                           {"/Flags/Flag2", false},    {"/jumpBtn", false},    {"/angryByn", false},
                           {"/familyBtn", false},      {"/BGImage", true},     {"/MainMenu", true},
                           {"/HorseSelecion", false}};
    for (const Shown& m : marks)
        EXPECT_EQ(shown(m.path), m.active) << m.path;
    EXPECT_TRUE(menu().MainenuSound.get()->is_playing());
    // The bars are built at 0.3 and 0.7, so a full care bar and an empty experience bar can't be
    // leftovers from the scene.
    EXPECT_FLOAT_EQ(fill("/CareBar"), 1.0f);
    EXPECT_FLOAT_EQ(fill("/ExperienceBar"), 0.0f);
    // ElementsAre matches the whole list, so a second request for the same level would fail as
    // well.
    EXPECT_THAT(requested_quality.requested, ElementsAre(kMediumQuality));
    // The fallback of -1 tells a missing key from a stored 0, so this proves that the apple was
    // written to the profile and not just shown in the text.
    EXPECT_EQ(store.get_int("Apple", -1), 1) << "the first apple is free";
    EXPECT_EQ(store.get_int("firstTimeHS", -1), -1) << "no jump on a fresh profile";
    EXPECT_TRUE(log.contains("fillbar1"));
    EXPECT_EQ(field_text("lastChestOpen"), "0");
    EXPECT_EQ(menu().CamCount, 1);
    EXPECT_FALSE(menu().ismove);

    // The lists below are compared whole after 30 more frames. A start-up that ran again each
    // frame would add further banners or progression events and fail.
    frames(30); // start-up runs once, not every frame
    EXPECT_TRUE(ads.initialised());
    EXPECT_THAT(ads.shown(), ElementsAre(AdKind::Banner));
    EXPECT_TRUE(analytics.initialised());
    EXPECT_THAT(analytics.sent(), ElementsAre(AnalyticsEvent{ProgressionStatus::Start, "MainMenu Screen 1"}));
}

// A key can share its name with a text it does not feed. The HealthAmount text shows
// UpgradeHealthCash (140), HealthTextStats shows HealthGameplay (140.5), and the profile key
// HealthAmount is the care bar's fill, used in the next test.
TEST_F(MenuStart, StoredProfileReachesTheTextEachKeyBelongsTo) {
    // Every key holds a different value, so a text showing the wrong key shows up.
    const std::pair<const char*, int> ints[] = {{"Cash", 1234},
                                                {"Diamond", 56},
                                                {"PlayerLevel", 7},
                                                {"Attack", 25},
                                                {"HuntedAnimals", 9},
                                                {"Defence", 15},
                                                {"HealthAttribute", 3},
                                                {"UpgradeHealthCash", 140},
                                                {"DefenceAttribute", 4},
                                                {"UpgradeDefenceCash", 160},
                                                {"AttackAttribute", 2},
                                                {"UpgradeAttackCash", 120},
                                                {"Flag", 2},
                                                {"ABtn", 1},
                                                {"firstTimeFood", 1},
                                                {"Apple", 11},
                                                {"Banana", 12},
                                                {"Bread", 13},
                                                {"Orange", 14},
                                                {"WaterMelon", 15}};
    // All keys must be in the store before open_menu, since start-up reads them in the first
    // frame. firstTimeFood has to be 1 here, because with 0 the stored 11 apples would be replaced
    // by the free one.
    for (const auto& [key, value] : ints)
        store.set_int(key, value);
    // The half point checks that a fraction survives into the text. TotalExperience is left out,
    // so the threshold in "87.5 / 1000" is the default.
    store.set_float("Experience", 87.5f);
    store.set_float("HealthGameplay", 140.5f);
    store.set_text("Name", "Rosa");
    // The value has 18 digits, too many for an int or a double. Near this size doubles lie 128
    // apart, so a detour through one would lose the final 123.
    store.set_text("LastChestOpen1", "638000000000000123");
    open_menu();

    const std::map<std::string, std::string> expected = {{"CashText", "1234"},
                                                         {"CashTextShop", "1234"},
                                                         {"Diamondtext", "56"},
                                                         {"DiamondTextShop", "56"},
                                                         {"NameText", "Rosa"},
                                                         {"PlayerLevelText", "LVL 7"},
                                                         {"PlayerLevelTextStats", "7"},
                                                         {"CPText", "CP 25"},
                                                         {"ExperienceText", "87.5 / 1000"},
                                                         {"ExperienceTextStats", "87.5 / 1000"},
                                                         {"HuntedAnimalsText", "9"},
                                                         {"HealthTextStats", "140.5"},
                                                         {"AttackTextStats", "25"},
                                                         {"DefenceTextStats", "15"},
                                                         {"HealthAttributeText", "3"},
                                                         {"HealthAmount", "140"},
                                                         {"DefenceAttributeText", "4"},
                                                         {"DefenceAmount", "160"},
                                                         {"AttackattributeText", "2"},
                                                         {"AttackAmount", "120"},
                                                         {"AppleCountText", "11"},
                                                         {"BananaCountText", "12"},
                                                         {"BreadCountText", "13"},
                                                         {"OrangeCountText", "14"},
                                                         {"WatermelonCountText", "15"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(name), value) << name;
    // The stored number is an index into the Flag list, so 2 lights Flag2. All three flags are
    // built visible, which means the other two must be hidden by start-up.
    EXPECT_EQ(menu().flagno, 2);
    for (const char* flag : {"/Flags/Flag0", "/Flags/Flag1"})
        EXPECT_FALSE(shown(flag)) << flag;
    EXPECT_TRUE(shown("/Flags/Flag2"));
    for (const char* mission : {"/jumpBtn", "/angryByn", "/familyBtn"})
        EXPECT_TRUE(shown(mission)) << mission;
    // The chest time is checked twice: as a number through the accessor, and as text through the
    // reflected field, which must keep every digit.
    EXPECT_EQ(menu().last_chest_open(), 638000000000000123ULL);
    EXPECT_EQ(field_text("lastChestOpen"), "638000000000000123");
}

// The bar and the log line must agree on the clamped value. A stored 1.25 gives a fill of 1 and
// the line "fillbar1", not "fillbar1.25", while a missing key counts as full and a stored 0 stays
// empty.
TEST_F(MenuStart, CareBarTakesTheStoredFillAndLogsItAsShown) {
    struct Case {
        std::optional<float> stored;
        float fill;
        const char* line;
    };
    const Case cases[] = {{std::nullopt, 1.0f, "fillbar1"},
                          {0.5f, 0.5f, "fillbar0.5"},
                          {0.25f, 0.25f, "fillbar0.25"},
                          {0.0f, 0.0f, "fillbar0"},
                          {1.25f, 1.0f, "fillbar1"}}; // feeding at a full bar stores 1.25
    for (const Case& c : cases) {
        // Start-up writes to the profile, so each case needs an empty store. Otherwise a case with
        // no stored value would read what an earlier case left behind.
        store = MemoryProfileStore{};
        if (c.stored) store.set_float("HealthAmount", *c.stored);
        // Drops the lines logged so far, so that the count below covers this start alone. Without
        // it, the "fillbar1" of the first case could be counted in the last.
        log.take_unread();
        open_menu();
        EXPECT_FLOAT_EQ(fill("/CareBar"), c.fill) << c.line;
        const std::vector<std::string> lines = log.take_unread();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1) << c.line;
    }
}

// The fill is experience divided by threshold, held to the range 0 to 1: 250 / 1000 and 30 / 120
// both give 0.25, and 1500 / 1000 stops at 1. The texts keep the unclamped numbers.
TEST_F(MenuStart, ExperienceBarIsTheShareOfTheThreshold) {
    struct Case {
        float experience;
        std::optional<float> total;
        float fill;
        const char* shown;
    };
    const Case cases[] = {{250.0f, std::nullopt, 0.25f, "250 / 1000"},
                          {0.0f, std::nullopt, 0.0f, "0 / 1000"},
                          {1500.0f, std::nullopt, 1.0f, "1500 / 1000"},
                          {30.0f, 120.0f, 0.25f, "30 / 120"},
                          {10.0f, 0.0f, 0.0f, "10 / 0"}};
    for (const Case& c : cases) {
        store = MemoryProfileStore{};
        store.set_float("Experience", c.experience);
        if (c.total) store.set_float("TotalExperience", *c.total);
        open_menu();
        EXPECT_FLOAT_EQ(fill("/ExperienceBar"), c.fill) << c.shown;
        EXPECT_EQ(text("ExperienceText"), c.shown);
        EXPECT_EQ(text("ExperienceTextStats"), c.shown);
        // The default of 1000 stands in for a missing key only, so a stored 0 must arrive in the
        // member as 0.
        EXPECT_FLOAT_EQ(menu().TotalExperience, c.total.value_or(1000.0f)) << c.shown;
    }
}

// Sound is stored inverted: 0 means on, and another value such as 7 means off and is written back
// as 1. Missing keys are written back too, as quality 2, sound 0 and gender 1.
TEST_F(MenuStart, StoredSettingsAreAppliedAndWrittenBack) {
    struct Case {
        std::optional<int> quality, sound, gender;
        const char* lit_quality; // nullptr: the scene's marks stay as they were
        bool sound_on, male;
        int stored_quality, stored_sound, stored_gender;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "/MedQ", true, true, 2, 0, 1},
        {3, 1, 2, "/HighQ", false, false, 3, 1, 2},
        {1, 0, 1, "/LowQ", true, true, 1, 0, 1},
        {2, 7, 9, "/MedQ", false, false, 2, 1, 2}, // any other gender applies as 2
    };
    for (const Case& c : cases) {
        store = MemoryProfileStore{};
        if (c.quality) store.set_int("Quality", *c.quality);
        if (c.sound) store.set_int("Sound", *c.sound);
        if (c.gender) store.set_int("Gender", *c.gender);
        open_menu();
        // Exactly one of the three marks may be lit. The scene starts with LowQ and HighQ lit and
        // MedQ dark, so each case needs at least one mark to change.
        for (const char* mark : {"/LowQ", "/MedQ", "/HighQ"})
            EXPECT_EQ(shown(mark), std::string(mark) == c.lit_quality)
                << mark << " for quality " << c.stored_quality;
        EXPECT_EQ(shown("/SoundOn"), c.sound_on);
        EXPECT_EQ(shown("/SoundOff"), !c.sound_on);
        EXPECT_EQ(menu().MainenuSound.get()->is_playing(), c.sound_on);
        EXPECT_EQ(shown("/MaleBtn/Mark"), c.male);
        EXPECT_EQ(shown("/FemaleBtn/Mark"), !c.male);
        // The request list is not cleared between cases, so the newest entry is the one to
        // compare. Neighbouring cases expect different levels (2, 3, 1, 2), so a request left from
        // the case before can't pass for a new one.
        EXPECT_EQ(requested_quality.requested.back(), c.stored_quality);
        EXPECT_EQ(store.get_int("Quality", -1), c.stored_quality);
        EXPECT_EQ(store.get_int("Sound", -1), c.stored_sound);
        EXPECT_EQ(store.get_int("Gender", -1), c.stored_gender);
    }
}

// While firstTimeFood is 0, start-up sets the count to 1 and does not add to it: 5 stored apples
// become 1, not 6. Once it is 1 the key is left alone, even when it is missing.
TEST_F(MenuStart, FreeAppleOnlyUntilTheFirstFeeding) {
    struct Case {
        int first_time_food;
        std::optional<int> apples;
        int stored;
    };
    const Case cases[] = {{0, std::nullopt, 1}, {0, 5, 1}, {1, std::nullopt, -1}, {1, 5, 5}};
    for (const Case& c : cases) {
        store = MemoryProfileStore{};
        store.set_int("firstTimeFood", c.first_time_food);
        if (c.apples) store.set_int("Apple", *c.apples);
        open_menu();
        EXPECT_EQ(store.get_int("Apple", -1), c.stored) << c.first_time_food << " " << c.apples.value_or(-1);
        // A missing key, noted as -1 in the table, is displayed as 0.
        EXPECT_EQ(text("AppleCountText"), std::to_string(c.stored < 0 ? 0 : c.stored));
    }
}

// The jump needs firstTimeHS at 0 and HorseSelectionTrue at exactly 1; a value of 2 does not
// count. Jumping sets firstTimeHS to 1, and the other cases leave it as it was.
TEST_F(MenuStart, FirstRunJumpOpensTheHorseSelectionOnceThenPlayLeadsThere) {
    struct Case {
        int first_time_hs, horse_selection_true;
        bool jumps;
    };
    // The jumping case must stay last, because the steps after the loop go on with the profile it
    // leaves: firstTimeHS 1 and HorseSelectionTrue 1.
    const Case cases[] = {{0, 0, false}, {0, 2, false}, {1, 1, false}, {0, 1, true}};
    for (const Case& c : cases) {
        store = MemoryProfileStore{};
        store.set_int("firstTimeHS", c.first_time_hs);
        store.set_int("HorseSelectionTrue", c.horse_selection_true);
        open_menu();
        EXPECT_EQ(shown("/BGImage"), !c.jumps) << c.first_time_hs << c.horse_selection_true;
        EXPECT_EQ(shown("/MainMenu"), !c.jumps);
        EXPECT_EQ(shown("/HorseSelecion"), c.jumps);
        EXPECT_EQ(store.get_int("firstTimeHS", -1), c.jumps ? 1 : c.first_time_hs);
    }

    // The next start does not jump again, and play then leads to the horse selection.
    open_menu();
    EXPECT_TRUE(shown("/MainMenu"));
    EXPECT_FALSE(shown("/HorseSelecion"));
    // LevelSelection is built hidden, so the check on it below shows that play opened the horse
    // selection in its place and not both.
    call("PlayBtnClicked");
    EXPECT_TRUE(shown("/HorseSelecion"));
    EXPECT_FALSE(shown("/LevelSelection"));
    EXPECT_FALSE(shown("/BGImage"));
    EXPECT_FALSE(shown("/MainMenu"));
}

// With every field empty, each control must skip its missing nodes and still do its work on the
// profile and the counters.
TEST_F(MenuStart, SceneWithoutReferencesStillKeepsTheProfile) {
    // A scene that fills none of the menu's fields: start-up and every control still run their profile part.
    scene([&](Scene& s) { s.root().create_child("Menu").add_component<MainMenuScript>(); });
    // Start has to run before the controls are called, since it writes default settings that would
    // otherwise overwrite the ones chosen below.
    frames(1);
    // The arguments differ from the defaults, so the stored results must come from these calls.
    // Sound 4 is stored as 1, the value for off, and the two backLoading calls bring BackLo to 2.
    const std::pair<const char*, ValueList> calls[] = {
        {"PlayBtnClicked", {}}, {"BackOkBtn", {}},    {"CareBtnClicked", {1}}, {"Banckcamclick", {}},
        {"SelectQuality", {3}}, {"SelectSound", {4}}, {"GenderClick", {2}},    {"HideFlags", {}},
        {"AddCash", {40}},      {"AddDiamond", {3}},  {"AdCall", {}},          {"backLoading", {}},
        {"backLoading", {}}};
    for (const auto& [operation, args] : calls)
        call(operation, args);
    // At 60 frames a second this is four seconds, time for delayed work begun by the controls to
    // meet the empty fields too.
    frames(240);
    EXPECT_EQ(store.get_int("Quality", -1), 3);
    EXPECT_EQ(store.get_int("Sound", -1), 1);
    EXPECT_EQ(store.get_int("Gender", -1), 2);
    EXPECT_EQ(store.get_int("Cash", -1), 40);
    EXPECT_EQ(store.get_int("Diamond", -1), 3);
    EXPECT_EQ(menu().BackLo, 2);
    EXPECT_TRUE(log.contains("fillbar1"));
}

} // namespace
} // namespace yearling::testing
