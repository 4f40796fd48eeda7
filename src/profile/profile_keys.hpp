#pragma once
// The one table of every persisted key: its text, its type and the default used where it is read.
// Every read and write of the game goes through these descriptors; families of keys are small functions.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/profile_store.hpp"

namespace yearling {

template <class T> struct ProfileKey {
    std::string text;
    T fallback;
};

using IntKey = ProfileKey<std::int32_t>;
using FloatKey = ProfileKey<float>;
using TextKey = ProfileKey<std::string>;

inline std::int32_t read(const ProfileStore& store, const IntKey& key) {
    return store.get_int(key.text, key.fallback);
}
inline float read(const ProfileStore& store, const FloatKey& key) {
    return store.get_float(key.text, key.fallback);
}
inline std::string read(const ProfileStore& store, const TextKey& key) {
    return store.get_text(key.text, key.fallback);
}
// A reader that names another default (the table says where readers differ).
inline std::int32_t read(const ProfileStore& store, const IntKey& key, std::int32_t fallback) {
    return store.get_int(key.text, fallback);
}
inline float read(const ProfileStore& store, const FloatKey& key, float fallback) {
    return store.get_float(key.text, fallback);
}
inline void write(ProfileStore& store, const IntKey& key, std::int32_t value) {
    store.set_int(key.text, value);
}
inline void write(ProfileStore& store, const FloatKey& key, float value) {
    store.set_float(key.text, value);
}
inline void write(ProfileStore& store, const TextKey& key, std::string_view value) {
    store.set_text(key.text, value);
}

namespace keys {

// Progress and currency.
inline const IntKey Cash{"Cash", 0};
inline const IntKey Diamond{"Diamond", 0};
inline const IntKey PlayerLevel{"PlayerLevel", 1};
inline const FloatKey Experience{"Experience", 0.0f};
inline const FloatKey TotalExperience{"TotalExperience", 1000.0f}; // nothing writes it
inline const IntKey HuntedAnimals{"HuntedAnimals", 0};

// Attribute upgrades.
inline const IntKey HealthAttribute{"HealthAttribute", 1};
inline const IntKey UpgradeHealthCash{"UpgradeHealthCash", 100};
inline const FloatKey HealthGameplay{"HealthGameplay", 100.0f};
inline const IntKey DefenceAttribute{"DefenceAttribute", 1};
inline const IntKey UpgradeDefenceCash{"UpgradeDefenceCash", 100};
inline const IntKey Defence{"Defence", 5};
inline const IntKey AttackAttribute{"AttackAttribute", 1};
inline const IntKey UpgradeAttackCash{"UpgradeAttackCash", 100};
inline const IntKey Attack{"Attack", 10};

// Settings and identity.
inline const IntKey Quality{"Quality", 2};
inline const IntKey Sound{"Sound", 0};   // 0 on, 1 off
inline const IntKey Gender{"Gender", 1}; // 1 male, anything else female
inline const TextKey Name{"Name", "abc"};
inline const IntKey Flag{"Flag", 0};
inline const IntKey Tutorial{"Tutorial", 0}; // written, never read

// The care scene.
inline const FloatKey HealthAmount{"HealthAmount", 1.0f};
inline const IntKey ABtn{"ABtn", 0};
inline const IntKey Apple{"Apple", 0};
inline const IntKey Banana{"Banana", 0};
inline const IntKey Bread{"Bread", 0};
inline const IntKey Orange{"Orange", 0};
inline const IntKey WaterMelon{"WaterMelon", 0};
inline const IntKey firstTimeFood{"firstTimeFood", 0};
inline const TextKey LastChestOpen1{"LastChestOpen1", "0"}; // tick stamp of the gift chest
inline const IntKey firstTimeHS{"firstTimeHS", 0};
inline const IntKey HorseSelectionTrue{"HorseSelectionTrue", 0}; // nothing writes it

// The stable.
inline const IntKey SelectedBus{"SelectedBus", 1};
inline const IntKey TotalEnv{"TotalEnv", 1};
inline const IntKey SelectedMode{"SelectedMode", 1};
inline const IntKey SelectedBlanket{"SelectedBlanket", 1};
inline const IntKey SelectedFace{"SelectedFace", 1};
inline const IntKey SelectedLeg{"SelectedLeg", 1};
inline const IntKey TailMaterial{"TailMaterial", 0};
inline const IntKey HorseTail{"HorseTail", 0};

// The campaign.
inline const IntKey CurrentLevel{"CurrentLevel", 1};
inline const IntKey totalLevels{"totalLevels", 1};

// Kill counters, written at each kill.
inline const IntKey AnimalsKilled{"AnimalsKilled", 0};
inline const IntKey RabbitsKilled{"RabbitsKilled", 0};
inline const IntKey FoxKilled{"FoxKilled", 0};
inline const IntKey DeerKilled{"DeerKilled", 0};
inline const IntKey IbexKilled{"IbexKilled", 0};
inline const IntKey PigKilled{"PigKilled", 0};
inline const IntKey BearKilled{"BearKilled", 0};

// The daily quest board.
inline const IntKey DayNo{"DayNo", 1};
inline const TextKey LastChestOpen{"LastChestOpen", "0"}; // tick stamp of the last change of quest day
inline const FloatKey TotalCompleteQuest{"TotalCompleteQuest", 0.0f};
inline const IntKey CompleteQuestNo{"CompleteQuestNo", 0};
inline const FloatKey Distance2{"Distance2", 0.0f};
inline const FloatKey Distance5{"Distance5", 0.0f};

// Families: a fixed text, the number in decimal, and the fixed ending where the family has one.
IntKey bus_status(int horse);                             // "Bus"+n+"Status", horses 2 to 5
IntKey item_status(std::string_view kind_word, int item); // "Blanket"/"Face"/"Leg"+n+"Status", items 3, 4
IntKey skill_locked(int skill);                           // "SkillLocked"+k, k 1 to 5
IntKey skill_price(int index, std::int32_t scene_price);  // "SkillPrice"+i: the scene's price is the default
IntKey current_level_of_mode(int mode);                   // "CurrentLevel"+m, never written: reads 1
IntKey task_completed(int task);                          // "Task"+n+"Completed", tasks 1 to 5
IntKey task_collected(int task);                          // "Task"+n+"Collected": its reward was paid
IntKey food(std::string_view food_key);                   // one of the five food counters, by its text
IntKey
quest_start(const IntKey& counter); // "QuestStart"+counter: its value when the quest day began; -1: none

} // namespace keys
} // namespace yearling
