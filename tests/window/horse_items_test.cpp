// What the horse wears: every item is made, turns on the horse's own joints about the horse's own pivots
// (so it moves with the horse), lifts and falls as the horse does, and odd names are no model.
#include <string>

#include <gtest/gtest.h>

#include "app/window/core/animal_models.hpp"
#include "app/window/core/horse_item_models.hpp"

namespace yearling::testing {
namespace {

// Builds the name of each item a horse can wear and compares the resulting models with the horse's
// own. The list holds the hair and, for each number from 1 to 4, a blanket, a face piece and four
// leg pieces: 1 + 4 * 6 = 25 names. An item shares the horse's height, joints and pivots, so a
// pose worked out for one fits the other. The later tests tie leg suffixes to joints and show
// which near misses are refused.
std::vector<std::string> item_names() {
    std::vector<std::string> names{"horse_hair"};
    for (int n = 1; n <= 4; ++n) {
        names.push_back("horse_blanket" + std::to_string(n));
        names.push_back("horse_face" + std::to_string(n));
        for (const char* leg : {"_fl", "_fr", "_bl", "_br"})
            names.push_back("horse_legs" + std::to_string(n) + leg);
    }
    return names;
}

TEST(HorseItems, EveryItemMovesOnTheHorsesOwnJoints) {
    const Model horse = *animal_model("horse");
    for (const std::string& name : item_names()) {
        const auto item = horse_item_model(name);
        ASSERT_TRUE(item) << name;
        EXPECT_TRUE(item->animal) << name;
        // Compared exactly, without a tolerance: an item has to use the horse's own height, not
        // one close to it.
        EXPECT_EQ(item->height, horse.height) << name << " would lift or fall apart from the horse";
        ASSERT_FALSE(item->parts.empty()) << name;
        for (const ModelPart& part : item->parts) {
            EXPECT_FALSE(part.mesh.empty()) << name;
            // Stays false if the horse has no part on this joint, so an item on a joint of its own
            // fails too.
            bool matched = false;
            for (const ModelPart& own : horse.parts)
                if (own.joint == part.joint) matched = own.pivot == part.pivot;
            EXPECT_TRUE(matched) << name << " turns about another point than the horse's part";
        }
    }
}

TEST(HorseItems, EachLegItemSitsOnItsOwnLeg) {
    const struct {
        const char* suffix;
        Joint joint;
    } legs[] = {{"_fl", Joint::LegFrontLeft},
                {"_fr", Joint::LegFrontRight},
                {"_bl", Joint::LegBackLeft},
                {"_br", Joint::LegBackRight}};
    for (const auto& leg : legs) {
        const auto item = horse_item_model(std::string("horse_legs3") + leg.suffix);
        ASSERT_TRUE(item);
        // With exactly one part, the joint checked below is the whole item's, and the index is
        // valid.
        ASSERT_EQ(item->parts.size(), 1u);
        EXPECT_EQ(item->parts[0].joint, leg.joint) << leg.suffix;
    }
}

// The names try the edges of the pattern: numbers just outside 1 to 4, a second digit, trailing
// letters, and a leg piece with a missing or unknown suffix. "horse" itself is an animal, not an
// item.
TEST(HorseItems, OtherNamesAreNoItem) {
    for (const char* name :
         {"horse", "horse_", "horse_blanket", "horse_blanket0", "horse_blanket5", "horse_blanket12",
          "horse_face3x", "horse_legs2", "horse_legs2_xx", "horse_legs5_fl", "horse_hairs", "blanket1"})
        EXPECT_FALSE(horse_item_model(name)) << name;
}

} // namespace
} // namespace yearling::testing
