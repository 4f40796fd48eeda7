#pragma once
// The ten campaign levels as one table: where each one is played, what wins it, how old the horse is and
// what it pays. The level controller, the player horse and the growth display read their rows here; the
// scene generator (tools/scenes/) reads the same rows from tools/scenes/levels.json, which a content test
// holds to this table. The objective texts live in the scene.
#include <array>
#include <cstddef>

#include "platform/core/node.hpp"

namespace yearling {

// The children of a level node, by index.
enum class LevelPart : std::size_t {
    Start = 0,   // shown until play begins
    Targets = 1, // what the goal counts: animals, rivals, checkpoints, spirits, tutorial steps
    Course = 2,
    Scenery = 3,
    Route = 4, // the rival's route on level 3; on level 4 the destination shrine
};

// A part of a level node; nullptr when the scene lacks it.
inline Node* part(const Node& level, LevelPart which) {
    return level.child(static_cast<std::size_t>(which));
}

// Speed indices of the horse's locomotion controller.
inline constexpr int kWalk = 1;
inline constexpr int kTrot = 3;
inline constexpr int kGallop = 5;

enum class LevelEnvironment { Meadow = 0, Snowfield = 1, AutumnForest = 2 }; // entries of Env
enum class LevelSky { Winter = 0, Day = 1 };                                 // entries of Mat

// What wins a level, and so what play start shows of its target group.
enum class LevelGoal {
    Tutorial,           // the four steps of the tutorial
    CoinsOrCheckpoints, // coins, or enough checkpoints; the power stone too
    Race,               // reach the finish before the rival
    Spirits,            // pick up three spirits and bring them to the shrine
    Checkpoints,        // checkpoints, then the finish
    Hunt,               // the animals of the target group
};

struct LevelRow {
    LevelEnvironment environment;
    LevelSky sky;
    bool snow;
    LevelGoal goal;
    int checkpoints_to_win;      // 0: checkpoints do not win
    int coins_to_win;            // 0: coins do not win
    bool kills_complete;         // the last kill of the target group completes the level
    int starting_speed;          // locomotion speed index: 3 trot, 5 gallop
    const char* age_at_start;    // the age label at start; nullptr: set when the intro is confirmed
    const char* intro_line;      // the intro's line; nullptr: the scene's own
    bool intro_shown;            // the intro opens at start
    float player_scale_at_start; // 0: as the scene has it
    float growth_model_at_start; // the growth stage's model scale at start; 0: as the scene has it
    const char* age_after_intro; // nullptr: confirming the intro changes nothing
    float player_scale_after_intro;
    float grown_scale; // where the growth stage's model stops; 0: no growth
    int reward;        // coins for completing it
    bool shows_rank;   // the race rank text follows the player against the rival
};

inline constexpr int kRewardBeyondTheTable = 3000; // a level number without a row still pays as the last

inline constexpr int kCampaignLevels = 10;

inline constexpr std::array<LevelRow, kCampaignLevels> kLevelTable{{
    // 1: the tutorial in the meadow
    {LevelEnvironment::Meadow, LevelSky::Day, false, LevelGoal::Tutorial, 0, 0, true, kTrot, "4 Months",
     nullptr, true, 0.6f, 0.0f, nullptr, 0.0f, 0.0f, 1500, false},
    // 2: coins and the power stone
    {LevelEnvironment::Meadow, LevelSky::Day, false, LevelGoal::CoinsOrCheckpoints, 1, 5, false, kGallop,
     nullptr, "After 5 months.", true, 0.0f, 0.0f, "5 Months", 0.6f, 0.6f, 2500, false},
    // 3: the first race, with the rank
    {LevelEnvironment::Meadow, LevelSky::Day, false, LevelGoal::Race, 0, 0, true, kGallop, nullptr,
     "After 7 months.", true, 0.0f, 0.6f, "7 Months", 0.65f, 0.7f, 3000, true},
    // 4: three spirits to the shrine in the snow
    {LevelEnvironment::Snowfield, LevelSky::Winter, true, LevelGoal::Spirits, 0, 0, false, kGallop, nullptr,
     "After 9 months.", true, 0.0f, 0.65f, "9 Months", 0.7f, 0.8f, 3000, false},
    // 5: checkpoints across the snowfield, then the finish
    {LevelEnvironment::Snowfield, LevelSky::Winter, true, LevelGoal::Checkpoints, 5, 0, true, kGallop,
     "1 Year", "Now you have properly grown and learned skills. Now find a mare and grow your own family.",
     true, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 3000, false},
    // 6-10: hunts and races as a yearling
    {LevelEnvironment::Snowfield, LevelSky::Winter, true, LevelGoal::Hunt, 2, 0, true, kGallop, "1.2 Year",
     nullptr, false, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 3000, false},
    {LevelEnvironment::AutumnForest, LevelSky::Day, false, LevelGoal::Hunt, 4, 10, true, kGallop, "1.4 Year",
     nullptr, false, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 3000, false},
    {LevelEnvironment::AutumnForest, LevelSky::Day, false, LevelGoal::Race, 0, 0, true, kGallop, "1.6 Year",
     nullptr, false, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 3000, false},
    {LevelEnvironment::AutumnForest, LevelSky::Day, false, LevelGoal::Hunt, 3, 0, true, kGallop, "1.8 Year",
     nullptr, false, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 3000, false},
    {LevelEnvironment::Meadow, LevelSky::Day, false, LevelGoal::Race, 0, 0, true, kGallop, "2 Year", nullptr,
     false, 0.0f, 0.0f, nullptr, 0.0f, 0.0f, 3000, false},
}};

// The row of level `level` (1..10); nullptr for any other number.
constexpr const LevelRow* level_row(int level) {
    return level >= 1 && level <= kCampaignLevels ? &kLevelTable[static_cast<std::size_t>(level - 1)]
                                                  : nullptr;
}

// Whether a second press of the pace button gallops again: everywhere but the tutorial, which never gallops
// (a level number without a row gallops, as the levels after it do).
constexpr bool run_returns_to_gallop(int level) {
    const LevelRow* row = level_row(level);
    return !row || row->goal != LevelGoal::Tutorial;
}

// What the level's goal counts, and so which HUD lines it shows: kills only on the hunts.
constexpr bool kills_are_the_goal(int level) {
    const LevelRow* row = level_row(level);
    return row && row->goal == LevelGoal::Hunt;
}

inline constexpr int kTutorialSteps = 4; // the named markers "1" to "4"
inline constexpr int kSpiritsToPick = 3; // level 4: the picks that show the shrine

} // namespace yearling
