// The settings file: defaults, good and bad files with the log lines they give; and the graphics quality
// levels the settings menu picks from.
#include "platform/services/settings.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/services/quality.hpp"

namespace yearling {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::Matcher;
using ::testing::StartsWith;

// A fresh folder for one test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    SettingsFile() {
        std::string pattern = (fs::temp_directory_path() / "yearling-settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs the string's own buffer,
        // and pattern holds the real path afterwards. The settings file itself is not created
        // here, so each test starts without one.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        file = folder / "settings.json";
    }
    ~SettingsFile() override {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        fs::remove_all(folder, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it. Opening truncates, so a later case fully replaces an earlier one.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // The log's lines with the file's path written as <file>, so that cases can spell them out.
    std::vector<std::string> lines() const {
        std::vector<std::string> lines = log.lines();
        for (std::string& line : lines) {
            // Searching again from the start ends because the replacement is shorter than the path
            // and cannot contain it.
            for (auto at = line.find(file.string()); at != std::string::npos; at = line.find(file.string())) {
                line.replace(at, file.string().size(), "<file>");
            }
        }
        return lines;
    }

    fs::path folder;
    fs::path file;
    Log log;
};

TEST_F(SettingsFile, MissingFileGivesTheDefaultsQuietly) {
    EXPECT_EQ(load_settings(file, log), Settings{});
    EXPECT_TRUE(log.lines().empty());
    const Settings defaults;
    // The details link comes first, then the developer one. The first is also the default quoted
    // in the log line for a bad store_page_url below.
    EXPECT_EQ(defaults.store_links(),
              (std::vector<std::string>{"https://store.example.com/apps/details?id=com.yearling.game",
                                        "https://store.example.com/apps/developer?id=Yearling+Games"}));
}

TEST_F(SettingsFile, GoodFileSetsEveryKey) {
    // The flags and seconds differ from their defaults of true, true, 5 and 10, so a key that was
    // skipped would show. The whole number 30 is accepted for a seconds key, and plain http is
    // accepted for a link.
    write(R"({"ads_enabled": false, "analytics_enabled": false,
              "store_page_url": "https://shop.example.org/yearling",
              "publisher_search_url": "http://shop.example.org/search?q=Yearling+Games",
              "interstitial_close_after_seconds": 2.5, "rewarded_length_seconds": 30})");
    const Settings settings = load_settings(file, log);
    EXPECT_FALSE(settings.ads_enabled);
    EXPECT_FALSE(settings.analytics_enabled);
    EXPECT_EQ(settings.store_page_url, "https://shop.example.org/yearling");
    EXPECT_EQ(settings.publisher_search_url, "http://shop.example.org/search?q=Yearling+Games");
    EXPECT_EQ(settings.interstitial_close_after_seconds, 2.5);
    EXPECT_EQ(settings.rewarded_length_seconds, 30.0);
    EXPECT_TRUE(log.lines().empty());
}

// One bad file with the settings and log lines it should give. A plain string in lines must match
// a whole line, while StartsWith leaves the tail open; kept is a plain function pointer, so the
// lambdas given to it cannot capture.
struct BadCase {
    const char* what;
    const char* text;
    void (*kept)(Settings&); // the good keys of the file, over the defaults
    std::vector<Matcher<std::string>> lines;
};

void nothing(Settings&) {}

// Stops at the bracket, so the parser's own wording after it is not pinned down.
const std::string kNotJson = "settings <file>: not valid JSON (";

TEST_F(SettingsFile, BadKeysAreLoggedAndKeepTheirDefaults) {
    // Text that does not parse, or is not an object, costs the whole file and gives one line; a
    // bad key costs only itself. With -1 and 4 for the two seconds keys, the first stays at 5 and
    // is logged while the second becomes 4. A number too large for a double, 1e999, counts as a
    // parse failure and not as a bad key. In the last case the lines follow the order of the keys
    // in the file, with the unknown one in between.
    const BadCase cases[] = {
        {"malformed", R"({"ads_enabled": false,)", nothing, {StartsWith(kNotJson)}},
        {"empty file", "", nothing, {StartsWith(kNotJson)}},
        {"not UTF-8", "{\"ads_enabled\": \"\xff\"}", nothing, {StartsWith(kNotJson)}},
        {"not an object",
         "[true]",
         nothing,
         {"settings <file>: should hold an object of keys, got a list of 1; using the defaults"}},
        {"flag as a text",
         R"({"ads_enabled": "no", "analytics_enabled": false})",
         [](Settings& s) { s.analytics_enabled = false; },
         {"settings <file>: key \"ads_enabled\" should be true or false, got a text; using the default "
          "true"}},
        {"flag as a number",
         R"({"analytics_enabled": 0})",
         nothing,
         {"settings <file>: key \"analytics_enabled\" should be true or false, got a whole number; using the "
          "default true"}},
        {"seconds as a text",
         R"({"rewarded_length_seconds": "10"})",
         nothing,
         {"settings <file>: key \"rewarded_length_seconds\" should be a number of seconds, got a text; using "
          "the default 10"}},
        {"seconds as a bool",
         R"({"interstitial_close_after_seconds": true})",
         nothing,
         {"settings <file>: key \"interstitial_close_after_seconds\" should be a number of seconds, got a "
          "bool; using the default 5"}},
        {"negative seconds",
         R"({"interstitial_close_after_seconds": -1, "rewarded_length_seconds": 4})",
         [](Settings& s) { s.rewarded_length_seconds = 4.0; },
         {"settings <file>: key \"interstitial_close_after_seconds\" should be zero or more seconds, got -1; "
          "using the default 5"}},
        {"number too large for a double",
         R"({"rewarded_length_seconds": 1e999})",
         nothing,
         {StartsWith(kNotJson)}},
        {"link to a local file",
         R"({"store_page_url": "file:///etc/passwd"})",
         nothing,
         {"settings <file>: key \"store_page_url\" should be a plain http or https link, got "
          "\"file:///etc/passwd\"; using the default "
          "\"https://store.example.com/apps/details?id=com.yearling.game\""}},
        {"link with a shell trick",
         R"({"publisher_search_url": "https://x.example.com/`id`"})",
         nothing,
         {StartsWith("settings <file>: key \"publisher_search_url\" should be a plain http or https link")}},
        {"link as a list",
         R"({"publisher_search_url": ["https://x.example.com"]})",
         nothing,
         {StartsWith(
             "settings <file>: key \"publisher_search_url\" should be a link as a text, got a list of "
             "1;")}},
        {"null",
         R"({"ads_enabled": null})",
         nothing,
         {"settings <file>: key \"ads_enabled\" should be true or false, got null; using the default true"}},
        {"unknown key",
         R"({"ads_enable": false, "rewarded_length_seconds": 3})",
         [](Settings& s) { s.rewarded_length_seconds = 3.0; },
         {"settings <file>: unknown key \"ads_enable\" ignored"}},
        {"one line per bad key",
         R"({"ads_enabled": 1, "extra": 2, "analytics_enabled": 3})",
         nothing,
         {StartsWith("settings <file>: key \"ads_enabled\""),
          "settings <file>: unknown key \"extra\" ignored",
          StartsWith("settings <file>: key \"analytics_enabled\"")}},
    };
    for (const BadCase& c : cases) {
        // Emptied for each case, so the lines compared below come from this load alone.
        log = Log();
        write(c.text);
        Settings expected;
        c.kept(expected);
        // The load has to come before the check of lines, as it is what fills the log. Whole
        // settings are compared, so a bad key that disturbed another one fails here too.
        EXPECT_EQ(load_settings(file, log), expected) << c.what;
        EXPECT_THAT(lines(), ElementsAreArray(c.lines)) << c.what;
        for (const std::string& line : log.lines()) {
            // The log must stay ASCII even when the file holds other bytes. Without the cast, a
            // byte such as 0xff could read as -1 where char is signed and pass the test.
            for (const char ch : line)
                EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << c.what << ": " << line;
        }
    }
}

TEST_F(SettingsFile, FolderInPlaceOfTheFileGivesTheDefaults) {
    // Puts a directory where the file belongs. Unlike a missing file, which is silent, this gives
    // a log line.
    fs::create_directory(file);
    EXPECT_EQ(load_settings(file, log), Settings{});
    EXPECT_EQ(lines(),
              std::vector<std::string>{"settings <file>: is a folder, not a file; using the defaults"});
}

TEST(SettingsPath, FollowsTheXdgRules) {
    struct Case {
        const char* xdg_config_home;
        const char* home;
        std::optional<fs::path> path;
    };
    // An absolute xdg_config_home wins and needs no home. Unset, empty or relative, it is passed
    // over for .config under home, which must be absolute as well; when neither serves, there is
    // no path at all.
    const Case cases[] = {
        {"/cfg", "/home/rider", fs::path("/cfg/yearling/settings.json")},
        {nullptr, "/home/rider", fs::path("/home/rider/.config/yearling/settings.json")},
        {"", "/home/rider", fs::path("/home/rider/.config/yearling/settings.json")},
        {"relative/cfg", "/home/rider", fs::path("/home/rider/.config/yearling/settings.json")},
        {"/cfg", nullptr, fs::path("/cfg/yearling/settings.json")},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {nullptr, "relative-home", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(default_settings_path(c.xdg_config_home, c.home), c.path)
            << (c.xdg_config_home ? c.xdg_config_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(QualityLevels, KeepsAnyLevelAndDrawsOneOutsideOneToThreeAsTheNearest) {
    struct Case {
        int set;
        bool in_range;
        float render_scale; // of the level it is drawn as
    };
    // The stored level and the drawn one part outside the range: 4 is refused by the return value
    // and logged, yet level() gives 4 while the parameters are those of 3, with scale 1.0.
    // Likewise 0 and -2 draw with the 0.5 of level 1.
    const Case cases[] = {{1, true, 0.5f},  {3, true, 1.0f},   {0, false, 0.5f},
                          {4, false, 1.0f}, {-2, false, 0.5f}, {2, true, 1.0f}};
    Log log;
    StoredQualityLevels quality(log);
    EXPECT_EQ(quality.level(), kMediumQuality);
    for (const Case& c : cases) {
        // Assigns to the same object that quality was given, so it stays connected and holds only
        // this case's lines.
        log = Log();
        EXPECT_EQ(quality.set_level(c.set), c.in_range) << c.set;
        EXPECT_EQ(quality.level(), c.set) << c.set << ": the level asked for is the level";
        EXPECT_EQ(quality.parameters().render_scale, c.render_scale) << c.set;
        EXPECT_EQ(log.lines().empty(), c.in_range) << c.set << ": a level outside 1..3 is logged";
    }
    EXPECT_EQ(quality_parameters(9).shadows, quality_parameters(kHighQuality).shadows);
}

TEST(QualityLevels, HigherLevelsNeverDrawLess) {
    // Compares each level with the one above and so stops one short of the highest. For shadows,
    // false <= true means they may come on but not go off as the level rises.
    for (int level = kLowQuality; level < kHighQuality; ++level) {
        const QualityParameters& lower = quality_parameters(level);
        const QualityParameters& higher = quality_parameters(level + 1);
        EXPECT_LE(lower.render_scale, higher.render_scale) << level;
        EXPECT_LE(lower.draw_distance, higher.draw_distance) << level;
        EXPECT_LE(lower.shadows, higher.shadows) << level;
    }
    // Pins both ends, since the comparisons above would also pass if all levels were alike.
    EXPECT_FALSE(quality_parameters(kLowQuality).shadows);
    EXPECT_TRUE(quality_parameters(kHighQuality).shadows);
    // Compares addresses, so an out of range level must return a reference to the very same entry
    // and not to an equal copy.
    EXPECT_EQ(&quality_parameters(-5), &quality_parameters(kLowQuality))
        << "out of range reads as the nearest";
    EXPECT_EQ(&quality_parameters(99), &quality_parameters(kHighQuality));
}

} // namespace
} // namespace yearling
