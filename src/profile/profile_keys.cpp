/*
 * Builds the texts and defaults of numbered key families without touching a store. Numbers are not
 * range-checked here, and changing a text would leave values saved under the old one unread.
 */
#include "profile/profile_keys.hpp"

#include "platform/core/number_text.hpp"

namespace yearling::keys {

// Horse 3 gives "Bus3Status".
IntKey bus_status(int horse) {
    return {"Bus" + number_text(horse) + "Status", 0};
}

IntKey item_status(std::string_view kind_word, int item) {
    return {std::string(kind_word) + number_text(item) + "Status", 0};
}

IntKey skill_locked(int skill) {
    return {"SkillLocked" + number_text(skill), 0};
}

IntKey skill_price(int index, std::int32_t scene_price) {
    return {"SkillPrice" + number_text(index), scene_price};
}

IntKey current_level_of_mode(int mode) {
    return {"CurrentLevel" + number_text(mode), 1};
}

IntKey task_completed(int task) {
    return {"Task" + number_text(task) + "Completed", 0};
}

IntKey task_collected(int task) {
    return {"Task" + number_text(task) + "Collected", 0};
}

// Built from the counter's own text, as in "QuestStartFoxKilled"; the default of -1 keeps "no
// start recorded" distinct from a start at 0.
IntKey quest_start(const IntKey& counter) {
    return {"QuestStart" + counter.text, -1};
}

IntKey food(std::string_view food_key) {
    return {std::string(food_key), 0};
}

} // namespace yearling::keys
