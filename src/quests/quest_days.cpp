/*
 * Holds the table of quest days and returns a day's row, or nullptr outside 1 to kQuestDays; the
 * table is static, which keeps returned pointers valid.
 */
#include "quests/quest_days.hpp"

namespace yearling {

const QuestDay* quest_day(int day) {
    // Rows follow task order: counter and target for task 1, distance for task 2, counter and
    // target for task 3, targets for tasks 4 and 5, then coins and diamonds.
    static const std::array<QuestDay, kQuestDays> table{{
        {&keys::RabbitsKilled,
         10,
         3000.0f,
         &keys::FoxKilled,
         10,
         30,
         5000.0f,
         {100, 120, 100, 120, 120},
         {10, 20, 10, 20, 20}},
        {&keys::FoxKilled,
         10,
         2500.0f,
         &keys::IbexKilled,
         10,
         30,
         5000.0f,
         {150, 200, 150, 200, 300},
         {30, 50, 30, 40, 60}},
        {&keys::FoxKilled,
         12,
         2500.0f,
         &keys::DeerKilled,
         15,
         40,
         6000.0f,
         {150, 200, 150, 200, 300},
         {30, 50, 30, 50, 60}},
        {&keys::RabbitsKilled,
         15,
         2000.0f,
         &keys::PigKilled,
         10,
         50,
         5000.0f,
         {100, 120, 100, 200, 300},
         {10, 20, 10, 40, 50}},
    }};
    if (day < 1 || day > kQuestDays) return nullptr;
    return &table[static_cast<std::size_t>(day - 1)];
}

} // namespace yearling
