// Each level's objective speaks of what the level holds: the counts its goal needs, and its animals in the
// singular where there is one of a kind and with their number where there are more.
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "campaign/enemy_script.hpp"
#include "campaign/gameplay_handler_script.hpp"
#include "campaign/level_table.hpp"
#include "content_rig.hpp"

namespace yearling {
namespace {

// Opens the Gameplay scene and holds each level's objective text against the level table and the
// nodes under that level. count_tags tallies the tags of the level's subtree, the table row says
// which counts the text must name, and names_count and has_word look for them as whole words. Hunt
// levels go further: their animals are tallied by type, and kKinds, indexed by that type, gives
// the words to look for.
struct Kind {
    const char* one;
    const char* many;
};
// By EnemyScript::AnimalType.
constexpr std::array<Kind, 8> kKinds{{{"rabbit", "rabbits"},
                                      {"fox", "foxes"},
                                      {"deer", "deer"},
                                      {"ibex", "ibexes"},
                                      {"sheep", "sheep"},
                                      {"bear", "bears"},
                                      {"moose", "moose"},
                                      {"pig", "pigs"}}};
constexpr std::array<const char*, 6> kNumberWords{"zero", "one", "two", "three", "four", "five"};

bool has_word(const std::string& text, const std::string& word) {
    // A hit inside a longer word is passed over and the search goes on one character later.
    // Looking for "fox" in "foxes and a fox", the hit at 0 is followed by "e" and rejected, and
    // the one at 12 ends the text and counts.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + word.size();
        const bool ends = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
        if (starts && ends) return true;
    }
    return false;
}

// Either form will do: for 3 coins, "3 coins" or "three coins", in lower case since the comparison
// is exact. From 6 on there is no word, and only digits match.
bool names_count(const std::string& text, int count, const std::string& things) {
    const std::string word = count < static_cast<int>(kNumberWords.size()) ? kNumberWords[count] : "";
    return has_word(text, fmt::format("{} {}", count, things)) ||
           (!word.empty() && has_word(text, word + " " + things));
}

void count_tags(const Node& node, std::map<std::string, int>& tags) {
    ++tags[node.tag()];
    for (const auto& child : node.children())
        count_tags(*child, tags);
}

struct GameplayScene : ContentRig {
    GameplayScene() { EXPECT_TRUE(open("Gameplay")); }
};

TEST(ObjectiveTexts, EachObjectiveSpeaksOfWhatItsLevelHolds) {
    GameplayScene rig;
    Node* manager = rig.engine.find_path("/GameManager");
    ASSERT_NE(manager, nullptr);
    const auto& objectives = manager->get_component<GameplayHandlerScript>()->Objectives;
    ASSERT_EQ(objectives.size(), static_cast<std::size_t>(kCampaignLevels));
    for (int n = 1; n <= kCampaignLevels; ++n) {
        const std::string& text = objectives[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE(fmt::format("level {}: {}", n, text));
        const Node* level = rig.engine.find_path(fmt::format("/Levels/Level{}", n));
        ASSERT_NE(level, nullptr);
        std::map<std::string, int> tags;
        count_tags(*level, tags);
        const LevelRow& row = *level_row(n);
        if (row.coins_to_win > 0) {
            EXPECT_TRUE(names_count(text, row.coins_to_win, "coins"));
            EXPECT_GE(tags["Coin"], row.coins_to_win);
        }
        if (row.checkpoints_to_win > 1) {
            EXPECT_TRUE(names_count(text, row.checkpoints_to_win, "checkpoints"));
        }
        if (row.checkpoints_to_win == 1) {
            EXPECT_TRUE(has_word(text, "the checkpoint"));
        }
        if (row.checkpoints_to_win > 0) {
            EXPECT_GE(tags["Checkpoint"], row.checkpoints_to_win);
        }
        if (row.goal == LevelGoal::Spirits) {
            EXPECT_TRUE(has_word(text, fmt::format("{} lost spirits", kSpiritsToPick)));
            // Coins and checkpoints may outnumber their goal; the spirits must match it exactly.
            EXPECT_EQ(tags["Ghost"], kSpiritsToPick);
        }
        if (row.goal == LevelGoal::Race) {
            EXPECT_TRUE(has_word(text, "finish"));
        }
        // What follows is for hunts alone, so a check for another goal has to stand above this
        // line.
        if (row.goal != LevelGoal::Hunt) continue;
        // The hunts name every animal of their target group, singular or with its number.
        std::map<int, int> animals;
        // Each child of the targets part is a group with its animal as first child; groups without
        // an EnemyScript there are not counted.
        for (const auto& group : part(*level, LevelPart::Targets)->children())
            if (const Node* animal = group->child(0))
                if (const auto* enemy = animal->get_component<EnemyScript>())
                    ++animals[static_cast<int>(enemy->AnimalTyp)];
        // With no animals found, the loop below would pass without checking anything.
        ASSERT_FALSE(animals.empty());
        for (const auto& [type, count] : animals) {
            const Kind& kind = kKinds[static_cast<std::size_t>(type)];
            SCOPED_TRACE(fmt::format("{} x{}", kind.one, count));
            if (count == 1) {
                EXPECT_TRUE(has_word(text, kind.one));
                // Deer, sheep and moose have one word for both forms, which cannot be required and
                // forbidden at once.
                if (std::string(kind.one) != kind.many) {
                    EXPECT_FALSE(has_word(text, kind.many));
                }
            } else {
                EXPECT_TRUE(names_count(text, count, kind.many));
            }
        }
    }
}

} // namespace
} // namespace yearling
