// The free-ride environment scenes walked as a horse would: from where the horse stands, the open ground
// never leaves the scene's ground, not even by jumping the low solids, and every coin on it can be reached.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_rig.hpp"
#include "open_ground.hpp"

namespace yearling {
namespace {

using namespace open_ground;

// Floods the open cells of a grid from the horse's spot and checks how far the flood gets. The
// solids are collected once and laid on two grids, one with the whole list and one with the tall
// ones. The first fill answers for the ground's edge and the coins, the second for the edge alone.
struct EnvironmentScene : ::testing::TestWithParam<std::string> {
    void SetUp() override { ASSERT_TRUE(rig.open(GetParam())); }

    ContentRig rig;
};

TEST_P(EnvironmentScene, KeepsTheHorseOnItsGroundAndItsCoinsInReach) {
    Node& root = rig.engine.scene().root();
    Node* ground = root.find("Ground");
    Node* horse = root.find("Horse");
    Node* coins = root.find("Coins");
    ASSERT_TRUE(ground && horse && coins);
    const float jump = horse->get_component<AnimalLocomotion>()->jumpHeight;
    const glm::vec2 center = flat(ground->position());
    const glm::vec2 half = flat(ground->lossy_scale()) * 0.5f;
    const glm::vec2 start = flat(horse->position());

    std::vector<Solid> solids;
    for (const auto& top : root.children())
        if (top.get() != ground) collect_solids(*top, solids);
    Grid grid(center, half);
    grid.block(solids, kHorseRadius);
    const std::vector<bool> open = grid.reach_from(start);
    // A blocked start gives an empty fill, whose farthest_out is 0, so the bounds check below
    // would pass with nothing walked.
    ASSERT_TRUE(grid.open_at(start)) << "the horse stands in a solid";
    EXPECT_LE(grid.farthest_out(open, center, half), 0.0f) << "a way leads off the ground";

    std::vector<Solid> tall;
    // top is a world height: with a jumpHeight of 1.5, a solid topping out at 3.0 is dropped and
    // one at 3.1 stays.
    std::copy_if(solids.begin(), solids.end(), std::back_inserter(tall),
                 [&](const Solid& s) { return s.top > 2.0f * jump; });
    Grid walls(center, half);
    walls.block(tall, kHorseRadius);
    EXPECT_LE(walls.farthest_out(walls.reach_from(start), center, half), 0.0f)
        << "the ground can be left by jumping its low solids";

    ASSERT_FALSE(coins->children().empty());
    // Looked up in the fill with the low solids in place, so a coin that takes a jump fails.
    for (const auto& coin : coins->children())
        EXPECT_TRUE(grid.reached(open, flat(coin->position()))) << coin->path() << " cannot be reached";
}

INSTANTIATE_TEST_SUITE_P(EveryEnvironment, EnvironmentScene, ::testing::Values("Meadow", "Snow", "Canyon"),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

} // namespace
} // namespace yearling
