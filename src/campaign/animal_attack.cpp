/*
 * Runs a fight as a two-state machine that update() re-decides every frame. The level controller
 * is reached through the EnemyScript on the same node, and if either is missing the animal simply
 * stays calm. begin_fight() runs once on entering a fight, while end_fight() runs on every calm
 * frame and so must stay harmless to repeat. Hits go out through EnemyScript::Damage(), paced by
 * the since_attack_ timer.
 */
#include "campaign/animal_attack.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "campaign/enemy_script.hpp"
#include "campaign/gameplay_handler_script.hpp"
#include "platform/controls/steering.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/audio_source.hpp"

namespace yearling {

void AnimalAttack::describe(TypeBuilder<AnimalAttack>& type) {
    type.field("range", &AnimalAttack::range)
        .property<float>("attackInterval", &AnimalAttack::attack_interval, &AnimalAttack::set_attack_interval)
        .field("kind", &AnimalAttack::kind);
}

// The check precedes the write, so a refused value leaves the old interval in place. NaN needs
// isfinite, because a comparison with zero would let it through.
void AnimalAttack::set_attack_interval(float seconds) {
    // Zero or less would land an attack every frame, whatever the frame rate.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw ValueError("attackInterval must be a positive number of seconds");
    attackInterval = seconds;
}

void AnimalAttack::on_enable() {
    // A revived animal starts calm; its EnemyScript has just reset the animation.
    fighting_ = false;
    since_attack_ = 0.0f;
}

void AnimalAttack::update() {
    EnemyScript* enemy = node().get_component<EnemyScript>();
    GameplayHandlerScript* level = enemy ? enemy->Handler.get() : nullptr;
    if (!enemy || !level || !level->isGameStart || !enemy->alive() || !horse_in_reach(*level)) {
        end_fight();
        return;
    }
    const Node* horse = level->Player.get();
    node().set_rotation(turn_toward(node().rotation(), horse->position() - node().position(), 360.0f));
    if (!fighting_) begin_fight(*level);
    set_animation("Fighting", true);
    set_animation("Attack", true);
    // Must be set before Damage() below: with several animals fighting, each one rewrites it in
    // its own update, so a hit carries the kind that landed it.
    level->AttackingAnimal = kind; // the controller picks the hit sound by the animal that hits
    since_attack_ += dt();
    if (since_attack_ >= attackInterval) {
        // Subtracting instead of zeroing carries the remainder over: at 1.5 s and frames of 0.4 s
        // the attack lands at 1.6 and 0.1 is kept.
        since_attack_ -= attackInterval;
        enemy->Damage();
    }
}

bool AnimalAttack::horse_in_reach(const GameplayHandlerScript& level) const {
    const Node* horse = level.Player.get();
    return horse && horse->active_in_hierarchy() &&
           glm::distance(horse->position(), node().position()) <= range;
}

void AnimalAttack::begin_fight(GameplayHandlerScript& level) {
    fighting_ = true;
    since_attack_ = 0.0f; // the first attack lands one interval after the animal turns
    if (AudioSource* angry = level.AngrySound.get()) angry->Play();
}

void AnimalAttack::end_fight() {
    fighting_ = false;
    since_attack_ = 0.0f;
    set_animation("Fighting", false);
    set_animation("Attack", false);
}

void AnimalAttack::set_animation(const char* name, bool value) {
    if (auto* animator = node().get_component<Animator>(); animator && animator->has_parameter(name))
        animator->SetBool(name, value);
}

} // namespace yearling
