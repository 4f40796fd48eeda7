// The scene generator reads the level table from tools/scenes/levels.json; it must say what the game's table
// says, or the generated levels and the level controller drift apart.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "campaign/level_table.hpp"

namespace yearling {
namespace {

// Compares the table compiled into the game with the JSON file field by field, level after level.
// goal_name turns a goal into the word the file uses for it, while the environment and sky enums
// serve as positions in the file's name lists, so the order of those lists matters as much as
// their words. A goal without a case here comes out as "?" and fails against a row that spells a
// real name.
const char* goal_name(LevelGoal goal) {
    switch (goal) {
    case LevelGoal::Tutorial:
        return "Tutorial";
    case LevelGoal::CoinsOrCheckpoints:
        return "CoinsOrCheckpoints";
    case LevelGoal::Race:
        return "Race";
    case LevelGoal::Spirits:
        return "Spirits";
    case LevelGoal::Checkpoints:
        return "Checkpoints";
    case LevelGoal::Hunt:
        return "Hunt";
    }
    return "?";
}

TEST(LevelTable, TheGeneratorsCopyMatchesTheGame) {
    std::ifstream in(std::filesystem::path(YEARLING_CONTENT_DIR) / ".." / "tools" / "scenes" / "levels.json");
    ASSERT_TRUE(in) << "tools/scenes/levels.json is missing";
    const nlohmann::json doc = nlohmann::json::parse(in);
    const std::array<const char*, 5> parts{"Start", "Targets", "Course", "Scenery", "Route"};
    ASSERT_EQ(doc["parts"].size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(doc["parts"][i], parts[i]) << "part " << i;
    // Ties the enum to the list: Route has to be 4, the index of the last of five names, so a part
    // put before it in the enum alone fails here.
    EXPECT_EQ(static_cast<std::size_t>(LevelPart::Route), parts.size() - 1);

    // The lengths must agree before the loop, which reads row n - 1 for level n.
    ASSERT_EQ(doc["levels"].size(), static_cast<std::size_t>(kCampaignLevels));
    for (int n = 1; n <= kCampaignLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const nlohmann::json& row = doc["levels"][static_cast<std::size_t>(n - 1)];
        const LevelRow& game = *level_row(n);
        EXPECT_EQ(row["level"], n);
        EXPECT_EQ(row["environment"], doc["environments"][static_cast<std::size_t>(game.environment)]);
        EXPECT_EQ(row["sky"], doc["skies"][static_cast<std::size_t>(game.sky)]);
        EXPECT_EQ(row["snow"], game.snow);
        EXPECT_EQ(row["goal"], goal_name(game.goal));
        EXPECT_EQ(row["checkpoints_to_win"], game.checkpoints_to_win);
        EXPECT_EQ(row["coins_to_win"], game.coins_to_win);
        EXPECT_EQ(row["kills_complete"], game.kills_complete);
        EXPECT_EQ(row["reward"], game.reward);
        EXPECT_EQ(row["shows_rank"], game.shows_rank);
    }
    // Levels count from 1, so 0 and one past the last have no row.
    EXPECT_EQ(level_row(0), nullptr);
    EXPECT_EQ(level_row(kCampaignLevels + 1), nullptr);
}

} // namespace
} // namespace yearling
