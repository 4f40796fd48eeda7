// The player's own settings: volumes, text size and key bindings read from the file with their defaults
// and complaints, written back without touching the rest of the file, and the store that changes them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_store.hpp"

namespace yearling {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs each settings test against a fresh temporary folder that holds one settings.json path and
// one log. A test writes raw text or saves a Settings to that path, loads it back, and then
// compares the result, the bytes left on disk and the complaints gathered in the log. The log
// collects lines from saves and loads alike, so a check on its lines covers all calls made since
// the test began or since the log was last replaced. The key map, store and text size tests
// further down do without this fixture.
class PlayerSettings : public ::testing::Test {
protected:
    PlayerSettings() {
        // mkdtemp needs the name to end in six X characters and overwrites them in place, so the
        // pattern is a mutable string and holds the real folder name after the call.
        std::string pattern = (fs::temp_directory_path() / "yearling-player-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        file = folder / "settings.json";
    }
    ~PlayerSettings() override {
        // The error_code overload reports failure without throwing. A throw out of a destructor
        // would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The stream is a temporary, so it is flushed and closed when the statement ends and the next
    // call sees the full text. Opening it this way also drops what the file held before.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, so a comparison with expected text
    // fails instead of throwing.
    std::string read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out = log.lines();
        for (std::string& line : out)
            for (auto at = line.find(file.string()); at != std::string::npos; at = line.find(file.string()))
                line.replace(at, file.string().size(), "<file>");
        return out;
    }

    fs::path folder;
    fs::path file;
    Log log;
};

TEST_F(PlayerSettings, DefaultsAreFullVolumeNormalTextAndTheBuiltInKeys) {
    // Nothing has been written yet, so this loads from a path where no file exists.
    const Settings settings = load_settings(file, log);
    EXPECT_EQ(settings.music_volume, 1.0);
    EXPECT_EQ(settings.effects_volume, 1.0);
    EXPECT_EQ(settings.text_size, TextSize::Normal);
    EXPECT_EQ(settings.key_bindings.key(KeyAction::Forward), "W");
    EXPECT_EQ(settings.key_bindings.key(KeyAction::Run), "Left Shift");
    EXPECT_EQ(settings.key_bindings.key(KeyAction::Pick), "E");
}

TEST_F(PlayerSettings, WhatIsSavedIsReadBackTheSame) {
    Settings chosen;
    chosen.music_volume = 0.25;
    chosen.effects_volume = 0.0;
    chosen.text_size = TextSize::Large;
    ASSERT_EQ(chosen.key_bindings.bind(KeyAction::Jump, "J"), KeyMap::Bound::Done);
    // The order of the two binds matters: Space is the built-in key of jump and comes free when
    // jump moves to J. Binding forward first would give Swapped, not Done.
    ASSERT_EQ(chosen.key_bindings.bind(KeyAction::Forward, "Space"), KeyMap::Bound::Done);
    ASSERT_TRUE(save_player_settings(file, chosen, log));
    EXPECT_EQ(load_settings(file, log), chosen);
    // One log served both the save and the load, so this shows that neither complained.
    EXPECT_THAT(log.lines(), IsEmpty());
    // The raw file is checked too, because a round trip alone would still pass if saving and
    // loading changed a key name together.
    const auto json = nlohmann::json::parse(read(file));
    EXPECT_EQ(json["music_volume"], 0.25);
    EXPECT_EQ(json["text_size"], "large");
    EXPECT_EQ(json["key_bindings"]["jump"], "J");
    EXPECT_EQ(json["key_bindings"]["forward"], "Space");
}

TEST_F(PlayerSettings, SavingKeepsEveryOtherKeyOfTheFileAsItStands) {
    // An older file, a key this version does not know and a mistaken one: all are left for the player.
    write(
        R"({"ads_enabled": false, "rewarded_length_seconds": "ten", "future_key": [1, 2], "music_volume": 0.5})");
    Settings settings = load_settings(file, log);
    settings.music_volume = 0.75;
    ASSERT_TRUE(save_player_settings(file, settings, log));
    // ordered_json keeps the members in file order, which the begin() check below relies on; plain
    // json would walk them sorted by name.
    const auto json = nlohmann::ordered_json::parse(read(file));
    EXPECT_EQ(json["ads_enabled"], false);
    // The mistaken text must survive as written. Saving may not put the loaded value in its place.
    EXPECT_EQ(json["rewarded_length_seconds"], "ten");
    EXPECT_EQ(json["future_key"], nlohmann::ordered_json::parse("[1, 2]"));
    EXPECT_EQ(json["music_volume"], 0.75);
    EXPECT_EQ(json.begin().key(), "ads_enabled"); // the player's order stays
    EXPECT_FALSE(load_settings(file, log).ads_enabled);
}

TEST_F(PlayerSettings, AFileThatHoldsNoObjectIsKeptAsideNotOverwritten) {
    write("{ this is not json");
    write("{ this is not json");
    ASSERT_TRUE(save_player_settings(file, Settings{}, log));
    EXPECT_EQ(read(folder / "settings.json.bad"), "{ this is not json");
    // This is valid JSON but an array, so there is no object to merge settings into and it is set
    // aside like the broken text. The name ending in .bad is taken by now, so it goes to .bad2.
    write("[1]");
    ASSERT_TRUE(save_player_settings(file, Settings{}, log));
    EXPECT_EQ(read(folder / "settings.json.bad"), "{ this is not json"); // the first one is never replaced
    EXPECT_EQ(read(folder / "settings.json.bad2"), "[1]");
    EXPECT_EQ(load_settings(file, log), Settings{});
    // Exactly two lines: one for each save that set a file aside, and none from the load in
    // between.
    EXPECT_THAT(lines(), ElementsAre(HasSubstr("kept it as"), HasSubstr("kept it as")));
}

TEST_F(PlayerSettings, SavingIntoAMissingFolderMakesIt) {
    // The new path still lies under the fixture's folder, so the destructor removes it as well.
    file = folder / "deeper" / "yearling" / "settings.json";
    Settings settings;
    settings.effects_volume = 0.4;
    ASSERT_TRUE(save_player_settings(file, settings, log));
    EXPECT_EQ(load_settings(file, log).effects_volume, 0.4);
}

TEST_F(PlayerSettings, SavingWhereNoFileCanBeMadeSaysSoAndFails) {
    // A regular file stands where a parent folder is needed, so the save has to fail whatever
    // rights the test runs with.
    write("a file where the folder would be");
    EXPECT_FALSE(save_player_settings(file / "settings.json", Settings{}, log));
    EXPECT_EQ(read(file), "a file where the folder would be");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("cannot be written")));
}

// One row of the table below: a file text, the settings it should load as, and the exact
// complaints in order.
struct BadValue {
    const char* what;
    const char* text;
    // Turns default settings into the expected ones. An empty body means that all defaults stay. A
    // plain function pointer is enough because the lambdas capture nothing.
    void (*kept)(Settings&);
    std::vector<std::string> lines;
};

TEST_F(PlayerSettings, BadValuesGetTheirDefaultsAndCostNothingElse) {
    // A number out of range is moved to the nearest limit, while a value of the wrong kind falls
    // back to the default. Thus 1.5 gives 1, which is also the default and needs no line in kept,
    // but -2 gives 0 and has to be set there.
    const BadValue cases[] = {
        {"volume above 1 is brought to 1",
         R"({"music_volume": 1.5, "effects_volume": 0.5})",
         [](Settings& s) { s.effects_volume = 0.5; },
         {"settings <file>: key \"music_volume\" should be from 0 to 1, got 1.5; using 1"}},
        {"volume below 0 is brought to 0",
         R"({"effects_volume": -2})",
         [](Settings& s) { s.effects_volume = 0.0; },
         {"settings <file>: key \"effects_volume\" should be from 0 to 1, got -2; using 0"}},
        {"volume as a text",
         R"({"music_volume": "loud", "text_size": "small"})",
         [](Settings& s) { s.text_size = TextSize::Small; },
         {"settings <file>: key \"music_volume\" should be a number from 0 to 1, got a text; using the "
          "default "
          "1"}},
        {"unknown text size",
         R"({"text_size": "huge"})",
         [](Settings&) {},
         {"settings <file>: key \"text_size\" should be \"small\", \"normal\" or \"large\", got \"huge\"; "
          "using "
          "the default \"normal\""}},
        {"text size as a number",
         R"({"text_size": 2})",
         [](Settings&) {},
         {"settings <file>: key \"text_size\" should be \"small\", \"normal\" or \"large\", got a whole "
          "number; "
          "using the default \"normal\""}},
        {"bindings as a list",
         R"({"key_bindings": ["W"], "music_volume": 0.2})",
         [](Settings& s) { s.music_volume = 0.2; },
         {"settings <file>: key \"key_bindings\" should be an object of actions and keys, got a list of 1; "
          "using the default keys"}},
        {"one bad binding keeps only that action's default",
         R"({"key_bindings": {"jump": 5, "attack": "G"}})",
         [](Settings& s) { s.key_bindings.bind(KeyAction::Attack, "G"); },
         {"settings <file>: key \"key_bindings\": action \"jump\" should be a key name as a text, got a "
          "whole "
          "number; jump keeps Space"}},
        {"empty key name",
         R"({"key_bindings": {"run": ""}})",
         [](Settings&) {},
         {"settings <file>: key \"key_bindings\": action \"run\" should be a key name as a text, got \"\"; "
          "run "
          "keeps Left Shift"}},
        {"unknown action",
         R"({"key_bindings": {"dance": "Q", "pick": "Q"}})",
         [](Settings& s) { s.key_bindings.bind(KeyAction::Pick, "Q"); },
         {"settings <file>: key \"key_bindings\": unknown action \"dance\" ignored"}},
        {"a key the game keeps",
         R"({"key_bindings": {"jump": "escape"}})",
         [](Settings&) {},
         {"settings <file>: key \"key_bindings\": key \"escape\" is kept by the game; jump keeps Space"}},
        {"one key for two actions: the first keeps it",
         R"({"key_bindings": {"jump": "J", "attack": "j"}})",
         [](Settings& s) { s.key_bindings.bind(KeyAction::Jump, "J"); },
         {"settings <file>: key \"key_bindings\": key \"j\" is given to two actions; attack keeps F"}},
        {"a built-in key taken by another action swaps",
         R"({"key_bindings": {"jump": "W"}})",
         [](Settings& s) {
             // Here W belongs to forward by default and not through the file, so the two keys
             // change places without complaint. In the row before, the file itself gives J to two
             // actions, so the second is refused and attack stays on F.
             s.key_bindings.bind(KeyAction::Jump, "W"); // forward takes Space
         },
         {}},
    };
    for (const BadValue& c : cases) {
        // Each row compares the full list of lines, so complaints from earlier rows must not
        // remain.
        log = Log();
        write(c.text);
        Settings expected;
        c.kept(expected);
        // Whole Settings are compared, so a bad value that disturbs some other setting fails the
        // row too.
        EXPECT_EQ(load_settings(file, log), expected) << c.what;
        EXPECT_EQ(lines(), c.lines) << c.what;
    }
}

TEST(KeyMapRules, NoTwoActionsEverShareAKey) {
    KeyMap keys;
    // Jump holds Space and forward holds W, so taking W hands Space to forward.
    EXPECT_EQ(keys.bind(KeyAction::Jump, "W"), KeyMap::Bound::Swapped);
    EXPECT_EQ(keys.key(KeyAction::Jump), "W");
    EXPECT_EQ(keys.key(KeyAction::Forward), "Space");
    EXPECT_EQ(keys.bind(KeyAction::Attack, "space"), KeyMap::Bound::Swapped); // names match case aside
    // Attack held F and took Space from forward, so forward receives F.
    EXPECT_EQ(keys.key(KeyAction::Forward), "F");
    EXPECT_EQ(keys.bind(KeyAction::Pick, "Q"), KeyMap::Bound::Done);
    EXPECT_EQ(keys.bind(KeyAction::Pick, "Q"), KeyMap::Bound::Done); // its own key again changes nothing
    // Whatever the order of binds, every action has one key and no key two actions.
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        for (std::size_t j = i + 1; j < kKeyActionCount; ++j)
            EXPECT_FALSE(same_key(keys.key(static_cast<KeyAction>(i)), keys.key(static_cast<KeyAction>(j))))
                << key_action_name(static_cast<KeyAction>(i)) << " and "
                << key_action_name(static_cast<KeyAction>(j));
    keys.reset();
    EXPECT_EQ(keys, KeyMap{});
}

TEST(KeyMapRules, TheWindowsOwnKeysAndEmptyNamesAreRefused) {
    for (const char* kept :
         {"Escape", "Return", "Keypad Enter", "`", "F1", "F11", "Up", "down", "Left", "Right"}) {
        // A new map for each name keeps one wrongly accepted key from affecting the checks that
        // follow.
        KeyMap keys;
        EXPECT_EQ(keys.bind(KeyAction::Jump, kept), KeyMap::Bound::Reserved) << kept;
        EXPECT_EQ(keys, KeyMap{}) << kept;
    }
    KeyMap keys;
    // An empty name has its own answer, apart from Reserved, and leaves the map unchanged as well.
    EXPECT_EQ(keys.bind(KeyAction::Jump, ""), KeyMap::Bound::Empty);
    EXPECT_EQ(keys, KeyMap{});
    EXPECT_EQ(keys.action_on("left shift"), KeyAction::Run);
    EXPECT_EQ(keys.action_on("F2"), std::nullopt);
    // An index outside the list, too high or below zero, gives no action instead of an invalid
    // enum value.
    EXPECT_EQ(key_action_at(8), std::nullopt);
    EXPECT_EQ(key_action_at(-1), std::nullopt);
    EXPECT_EQ(key_action_named("pick"), KeyAction::Pick);
}

TEST(SettingsStoreChanges, ClampTellListenersAndKeepOnlyWhenAsked) {
    Log log;
    // The process id in the name keeps test programs running at the same time off each other's
    // file.
    const fs::path file =
        fs::temp_directory_path() / ("yearling-store-" + std::to_string(::getpid()) + ".json");
    std::error_code ignored;
    // A leftover file would break the check below that nothing has been written before keep().
    fs::remove(file, ignored);
    SettingsStore store(Settings{}, file, log);
    std::vector<double> heard;
    store.on_change([&](const Settings& now) { heard.push_back(now.music_volume); });
    store.set_music_volume(3.0);
    store.set_music_volume(-1.0);
    store.set_music_volume(0.3);
    // Three changes give four calls: the first 1.0 is the current value, heard on registering.
    // Then 3.0 arrives as 1.0, -1.0 as 0.0, and 0.3 unchanged. The listener is told even when the
    // clamped value equals the old one.
    EXPECT_EQ(heard, (std::vector<double>{1.0, 1.0, 0.0, 0.3}));
    EXPECT_FALSE(fs::exists(file)); // a dragged slider writes once, when let go
    EXPECT_TRUE(store.unsaved());
    EXPECT_TRUE(store.keep());
    EXPECT_FALSE(store.unsaved());
    EXPECT_EQ(load_settings(file, log).music_volume, 0.3);
    fs::remove(file, ignored);
}

TEST(SettingsStoreChanges, AKeyPressAnswersTheWaitAndARefusedOneLeavesItOpen) {
    Log log;
    // The store gets no file path, as this test is about key capture and saves nothing.
    SettingsStore store(Settings{}, std::nullopt, log);
    store.begin_key_capture(KeyAction::Run);
    store.capture_key("F1");
    EXPECT_EQ(store.capturing(), KeyAction::Run);
    // Stops the test here if there is no result, since the next line dereferences it.
    ASSERT_TRUE(store.last_capture());
    EXPECT_EQ(store.last_capture()->bound, KeyMap::Bound::Reserved);
    // An accepted key binds the waiting action and closes the wait, which is why the T pressed
    // later changes nothing.
    store.capture_key("R");
    EXPECT_EQ(store.capturing(), std::nullopt);
    EXPECT_EQ(store.current().key_bindings.key(KeyAction::Run), "R");
    store.capture_key("T"); // no wait open: nothing happens
    EXPECT_EQ(store.current().key_bindings.key(KeyAction::Run), "R");
    store.begin_key_capture(KeyAction::Jump);
    store.cancel_key_capture();
    EXPECT_EQ(store.capturing(), std::nullopt);
    // After a cancel there is still a last capture to read, but its key is empty and no longer the
    // R accepted earlier.
    EXPECT_EQ(store.last_capture()->key, "");
    EXPECT_EQ(store.current().key_bindings.key(KeyAction::Jump), "Space");
}

TEST(TextSizes, NamesAndScalesGoBothWays) {
    for (TextSize size : {TextSize::Small, TextSize::Normal, TextSize::Large})
        EXPECT_EQ(text_size_named(text_size_name(size)), size);
    EXPECT_EQ(text_size_named("Large"), std::nullopt); // the file's names are lower case
    EXPECT_LT(text_scale(TextSize::Small), 1.0f);
    // Normal must be exactly 1, so that text at this size is not scaled at all; small and large
    // lie on either side of it.
    EXPECT_EQ(text_scale(TextSize::Normal), 1.0f);
    EXPECT_GT(text_scale(TextSize::Large), 1.0f);
}

} // namespace
} // namespace yearling
