#pragma once
// The day table of the quest board: per quest day, the kill counters and targets, the distance targets and
// the rewards of its five tasks. Task 4 always counts "AnimalsKilled"; tasks 2 and 5 count "Distance2" and
// "Distance5".
#include <array>

#include "profile/profile_keys.hpp"

namespace yearling {

struct QuestDay {
    const IntKey* task1_counter;
    int task1_target;
    float task2_target;
    const IntKey* task3_counter;
    int task3_target;
    int task4_target;
    float task5_target;
    std::array<int, 5> coins;    // tasks 1 to 5
    std::array<int, 5> diamonds; // tasks 1 to 5
};

inline constexpr int kQuestDays = 4;

const QuestDay* quest_day(int day); // days 1 to 4; nullptr for any other

} // namespace yearling
