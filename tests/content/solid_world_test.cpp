// The shipped campaign levels walked as a horse would: on a grid over each level's ground, the open ground
// reachable from its spawn (past every solid of its environment and of the level itself) holds every place
// the level sends the horse to and every animal it hunts, never leaves the ground, and stays on it even where
// the horse could jump the low solids; and each rival, deaf to the player's keys, has an open straight line
// through its route.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "campaign/gameplay_handler_script.hpp"
#include "campaign/level_table.hpp"
#include "campaign/rival_runner.hpp"
#include "content_rig.hpp"
#include "open_ground.hpp"
#include "platform/controls/animal_locomotion.hpp"

namespace yearling {
namespace {

constexpr float kRivalRadius = 1.0f; // a rival's half width with room for its swing when it turns

using namespace open_ground;

struct ShippedLevel : ::testing::TestWithParam<int> {
    void SetUp() override {
        ASSERT_TRUE(rig.open("Gameplay"));
        Node& root = rig.engine.scene().root();
        handler = root.find("GameManager")->get_component<GameplayHandlerScript>();
        levels = root.find("Levels");
        spawns = root.find("SpawnPoints");
        player = root.find("Player");
        ASSERT_TRUE(handler && levels && spawns && player);
    }

    ContentRig rig;
    GameplayHandlerScript* handler = nullptr;
    Node* levels = nullptr;
    Node* spawns = nullptr;
    Node* player = nullptr;
};

TEST_P(ShippedLevel, KeepsTheHorseOnItsGroundAndLetsItReachWhatTheLevelAsksFor) {
    const float jump = player->get_component<AnimalLocomotion>()->jumpHeight;
    const int n = GetParam();
    Node* environment = handler->Env.at(static_cast<std::size_t>(level_row(n)->environment)).get();
    Node* level = levels->child(static_cast<std::size_t>(n - 1));
    Node* spawn = spawns->find("Spawn" + std::to_string(n));
    ASSERT_TRUE(environment && level && spawn);
    Node* ground = environment->find("Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec2 center = flat(ground->position());
    const glm::vec2 half = flat(ground->lossy_scale()) * 0.5f;

    std::vector<Solid> solids;
    collect_solids(*environment, solids);
    collect_solids(*level, solids);
    Grid grid(center, half);
    grid.block(solids, kHorseRadius);
    const std::vector<bool> open = grid.reach_from(flat(spawn->position()));
    EXPECT_TRUE(grid.open_at(flat(spawn->position()))) << "the spawn stands in a solid";
    EXPECT_LE(grid.farthest_out(open, center, half), 0.0f) << "a way leads off the ground";

    // Solids the horse can jump (twice its jump: it may jump again from the top of a low one) do not
    // keep it in; the rest must do so alone.
    std::vector<Solid> tall;
    std::copy_if(solids.begin(), solids.end(), std::back_inserter(tall),
                 [&](const Solid& s) { return s.top > 2.0f * jump; });
    Grid walls(center, half);
    walls.block(tall, kHorseRadius);
    EXPECT_LE(walls.farthest_out(walls.reach_from(flat(spawn->position())), center, half), 0.0f)
        << "the level can be left by jumping its low solids";

    int goals = 0;
    each_below(*level, [&](const Node& node) {
        const bool route_point = node.parent() && node.parent() != level &&
                                 (node.parent()->name() == "Route" || node.parent()->name() == "RivalRoute");
        if (!has_tag_of_goal(node) && !route_point && !node.get_component<EnemyScript>()) return;
        ++goals;
        EXPECT_TRUE(grid.open_at(flat(node.position()))) << node.path() << " stands in a solid";
        EXPECT_TRUE(grid.reached(open, flat(node.position())))
            << node.path() << " cannot be reached from the spawn";
    });
    EXPECT_GT(goals, 0);

    // A rival steers straight at its next point: its line from its start through its route is open.
    each_below(*level, [&](const Node& node) {
        const auto* runner = node.get_component<RivalRunner>();
        if (!runner) return;
        const auto* legs = node.get_component<AnimalLocomotion>();
        ASSERT_NE(legs, nullptr) << node.path();
        EXPECT_FALSE(legs->playerInput)
            << node.path() << " would run with the player's keys outside its race";
        const Node* route = runner->route.get();
        ASSERT_NE(route, nullptr) << node.path() << " has no route";
        Grid lane(center, half);
        lane.block(solids, kRivalRadius);
        std::vector<glm::vec2> line{flat(node.position())};
        for (const auto& point : route->children())
            line.push_back(flat(point->position()));
        for (std::size_t i = 1; i < line.size(); ++i) {
            const float length = glm::length(line[i] - line[i - 1]);
            for (float t = 0.0f; t <= length; t += kCell / 2.0f) {
                const glm::vec2 at = line[i - 1] + (line[i] - line[i - 1]) * (t / length);
                EXPECT_TRUE(lane.open_at(at)) << node.path() << "'s way to point " << i - 1 << " is held at ("
                                              << at.x << ", " << at.y << ")";
                if (!lane.open_at(at)) break;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, ::testing::Range(1, kCampaignLevels + 1),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

} // namespace
} // namespace yearling
