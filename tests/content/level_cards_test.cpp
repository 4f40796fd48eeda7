// The care scene's level cards and settings marks as shipped: each card shows the environment its level
// is played in, a locked card is a dimmed card under a padlock with nothing printed over its number, and
// every chosen setting is marked by a frame and a tick, not by a colour alone.
#include <string>

#include <gtest/gtest.h>

#include "campaign/level_table.hpp"
#include "content_rig.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace yearling {
namespace {

struct MenuRig : ContentRig {
    MenuRig() { EXPECT_TRUE(open("MainMenu")); }
    Node* at(const std::string& path) { return engine.find_path(path); }
};

struct EnvironmentLook {
    const char* sprite;
    const char* name;
};

EnvironmentLook look_of(LevelEnvironment environment) {
    switch (environment) {
    case LevelEnvironment::Snowfield:
        return {"env_snowfield", "Snowfield"};
    case LevelEnvironment::AutumnForest:
        return {"env_autumn_forest", "Autumn Forest"};
    case LevelEnvironment::Meadow:
        break;
    }
    return {"env_meadow", "Meadow"};
}

TEST(LevelCards, EachCardShowsTheEnvironmentItsLevelIsPlayedIn) {
    MenuRig rig;
    for (int level = 1; level <= kCampaignLevels; ++level) {
        const std::string card = "/Canvas/LevelSelection/Level" + std::to_string(level);
        const EnvironmentLook want = look_of(kLevelTable[static_cast<std::size_t>(level - 1)].environment);
        Node* picture = rig.at(card + "/Picture");
        Node* name = rig.at(card + "/Environment");
        ASSERT_TRUE(picture && name) << card;
        EXPECT_EQ(picture->get_component<Image>()->sprite, want.sprite) << card;
        EXPECT_FALSE(picture->get_component<Image>()->raycastTarget) << card; // the card takes the press
        EXPECT_EQ(name->get_component<Text>()->text, want.name) << card;
        EXPECT_EQ(rig.at(card + "/Label")->get_component<Text>()->text, "Level " + std::to_string(level));
    }
}

TEST(LevelCards, ALockIsAPadlockOverADimmedCardThatStillTakesThePress) {
    MenuRig rig;
    for (int level = 1; level <= kCampaignLevels; ++level) {
        Node* lock = rig.at("/Canvas/LevelSelection/Lock" + std::to_string(level));
        ASSERT_TRUE(lock) << level;
        const auto* image = lock->get_component<Image>();
        EXPECT_EQ(image->sprite, "lock_dim") << level;
        EXPECT_TRUE(image->raycastTarget) << level;
        EXPECT_GT(image->color.a, 0.3f) << level;
        EXPECT_LT(image->color.a, 0.8f) << level; // the card shows through
        EXPECT_TRUE(lock->children().empty()) << level << ": nothing is printed over the card";
    }
}

TEST(SettingsMarks, EveryChosenSettingIsFramedAndTicked) {
    MenuRig rig;
    for (const char* mark :
         {"/Canvas/Settings/LowBtn/LowQ", "/Canvas/Settings/MedBtn/MedQ", "/Canvas/Settings/HighBtn/HighQ",
          "/Canvas/Settings/SoundOnBtn/SoundOn", "/Canvas/Settings/SoundOffBtn/SoundOff",
          "/Canvas/Settings/MaleBtn/Mark", "/Canvas/Settings/FemaleBtn/Mark",
          "/Canvas/Settings/SettingsExtras/SmallBtn/Mark", "/Canvas/Settings/SettingsExtras/NormalBtn/Mark",
          "/Canvas/Settings/SettingsExtras/LargeBtn/Mark"}) {
        Node* node = rig.at(mark);
        ASSERT_TRUE(node) << mark;
        EXPECT_EQ(node->get_component<Image>()->sprite, "selected") << mark;
        EXPECT_FALSE(node->get_component<Image>()->raycastTarget) << mark;
    }
}

} // namespace
} // namespace yearling
