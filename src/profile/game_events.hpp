#pragma once
// GameEvents: how game modules meet without reaching into each other. The one who earns or acts raises an
// event after writing the profile; the HUDs, the quest board and the care controller listen. One set per
// engine (it outlives scenes); subscriptions are tied to their behaviour and end with it.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/static_event.hpp"

namespace yearling {

// Which coin and diamond texts a change shows in. Some earners update only some of them (a shop label may
// stay as it was), so each event says which.
enum CurrencyTexts : unsigned {
    kCoinHud = 1u << 0,     // the HUD's coin text (care scene and levels)
    kCoinShop = 1u << 1,    // the care scene's shop coin text
    kDiamondHud = 1u << 2,  // the HUD's diamond text
    kDiamondShop = 1u << 3, // the care scene's shop diamond text
    kAllCurrencyTexts = kCoinHud | kCoinShop | kDiamondHud | kDiamondShop,
};

struct CurrencyChanged {
    int cash = 0;    // the new "Cash"
    int diamond = 0; // the new "Diamond"
    unsigned texts = kAllCurrencyTexts;
};

struct AnimalKilled {
    std::string kind; // the animal's tag
};

struct DistanceRun {
    int task = 0;         // the quest task whose distance grew
    float distance = 0.f; // its new total, in board units
};

struct QuestTaskCompleted {
    int task = 0; // 1..5
    int day = 0;  // the quest day it belongs to
};

struct QuestRewardsPaid { // completed tasks nobody collected, paid as their day ended
    int coins = 0;
    int diamonds = 0;
};

// A level's item taken by the horse, for the sounds and pops that greet it; it changes nothing itself.
struct PickedUp {
    std::string kind;         // the item's tag ("Coin", "Checkpoint", "Ghost", "Plant", "power"), or
                              // "Tutorial" for a step of the tutorial
    glm::vec3 position{0.0f}; // where the item stood, in the world
};

// One hit the horse landed on an animal, after its health went down.
struct AnimalHit {
    const Node* animal = nullptr; // only to tell which animal; not kept past the raise
    float health = 0.0f;          // what is left; at or below 0 the hit killed it
};

// A level stat that grew ("Cash", "Diamond", "Health", "Stamina", "Experience"), by how much it grew.
struct StatGained {
    std::string stat;
    float amount = 0.0f;
};

class GameEvents {
public:
    static GameEvents& of(Engine& engine) { return engine.extension<GameEvents>(); }

    StaticEvent<const CurrencyChanged&> currency_changed;
    StaticEvent<const AnimalKilled&> animal_killed; // a kind the daily tasks count, after its counters
    StaticEvent<const DistanceRun&> distance_run;
    StaticEvent<const QuestTaskCompleted&> quest_task_completed;
    StaticEvent<const QuestRewardsPaid&> quest_rewards_paid;
    StaticEvent<> lower_care_bar; // a care-scene mission ended: the care controller takes a quarter off

    StaticEvent<> play_complete_sound;  // a care-scene mission was won: the care controller's success sound
    StaticEvent<float> gameplay_volume; // the free run sets the care controller's gameplay sound volume
    StaticEvent<> free_run_failed;      // the free run's horse is out: its finish point stops answering

    StaticEvent<const PickedUp&> picked_up;     // the level's horse took an item
    StaticEvent<const AnimalHit&> animal_hit;   // an animal took a hit from the horse
    StaticEvent<const StatGained&> stat_gained; // the level controller added to a stat
};

} // namespace yearling
