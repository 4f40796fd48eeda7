#pragma once
// AnimalAttack: the fight of an enemy animal, next to its EnemyScript. While the animal lives, the level is
// played and the player horse stands within range, it faces the horse, plays its fight animation and lands
// an attack (EnemyScript::Damage) every attackInterval seconds; out of range it calms down.
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class EnemyScript;
class GameplayHandlerScript;

class AnimalAttack final : public BehaviourOf<AnimalAttack> {
public:
    static constexpr const char* type_name = "AnimalAttack";
    static void describe(TypeBuilder<AnimalAttack>& type);

    static constexpr float kDefaultInterval = 1.5f;

    float range = 5.0f; // units from the horse at which the animal fights
    std::string kind;   // "Bear", "Deer", "Fox", "Pig", ...: the controller's AttackingAnimal

    float attack_interval() const { return attackInterval; } // game seconds between two attacks landing
    void set_attack_interval(float seconds);                 // a positive number, else a ValueError
    bool fighting() const { return fighting_; }

protected:
    void on_enable() override;
    void update() override;

private:
    bool horse_in_reach(const GameplayHandlerScript& level) const;
    void begin_fight(GameplayHandlerScript& level);
    void end_fight();
    void set_animation(const char* name, bool value);

    float attackInterval = kDefaultInterval;
    bool fighting_ = false;
    float since_attack_ = 0.0f; // game seconds since the fight began or the last attack landed
};

} // namespace yearling
