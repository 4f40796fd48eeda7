/*
 * Drives one animal from enabling, through walking and being hit, to its death and removal.
 * on_enable() rebuilds the whole state from the kinds table, which is also how a revived animal
 * comes back. Walking is driven by the controller's static Move event, between randomly picked
 * waypoints. Trigger contacts lead to damagecall(), which lowers health and calls die() once;
 * die() pays rewards, writes the profile counters and schedules EnemyFalse(). Without a level
 * controller, rewards and damage to the player are skipped, but the counters are still written.
 */
#include "campaign/enemy_script.hpp"

#include <array>
#include <string>

#include <glm/geometric.hpp>

#include "platform/controls/minimap.hpp"
#include "platform/controls/navigation_agent.hpp"
#include "platform/controls/steering.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/services/random_source.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

using SoundField = Handle<AudioSource> GameplayHandlerScript::*;

// A higher defense makes a weaker animal, since it is what each hit takes away: a Rabbit loses 100
// where a Bear loses 20.
struct Kind {
    const char* tag;
    float defense;        // health lost per hit
    const IntKey* killed; // the kind's counter; nullptr: none
    bool quest;           // the daily tasks count this kind
    SoundField death;     // nullptr: a silent death
};

// Indexed by AnimalType.
const std::array<Kind, EnemyScript::kKindCount>& kinds() {
    using G = GameplayHandlerScript;
    static const std::array<Kind, EnemyScript::kKindCount> table{{
        {"Rabbits", 100.0f, &keys::RabbitsKilled, true, nullptr},
        {"Fox", 50.0f, &keys::FoxKilled, true, &G::FoxDieSound},
        {"Deer", 50.0f, &keys::DeerKilled, true, &G::DeerDieSound},
        {"Ibex", 50.0f, &keys::IbexKilled, true, nullptr},
        {"Sheep", 50.0f, nullptr, false, nullptr},
        {"Bear", 20.0f, &keys::BearKilled, false, &G::BearDieSound},
        {"Moose", 50.0f, nullptr, false, nullptr},
        {"Pig", 50.0f, &keys::PigKilled, true, &G::PigDieSound},
    }};
    return table;
}

} // namespace

void EnemyScript::describe(TypeBuilder<EnemyScript>& type) {
    using E = EnemyScript;
    type.property<int>("AnimalTyp", &E::animal_type, &E::set_animal_type)
        .field("Handler", &E::Handler)
        .field("HealthBar", &E::HealthBar)
        .field("health", &E::health)
        .field("Defense", &E::Defense)
        .field("AttackPower", &E::AttackPower)
        .field("PointsObject", &E::PointsObject)
        .field("Points", &E::Points)
        .field("currentPoint", &E::currentPoint)
        .field("DisPoint", &E::DisPoint)
        .operation("Damage", &E::Damage)
        .operation("damagecall", &E::damagecall)
        .operation("HidePoints", &E::HidePoints)
        .operation("EnemyFalse", &E::EnemyFalse);
}

// The range check protects the unchecked kinds() lookups. Only the kind changes here; the tag and
// Defense follow at the next on_enable().
void EnemyScript::set_animal_type(int kind) {
    if (kind < 0 || kind >= kKindCount)
        throw ValueError("AnimalTyp " + std::to_string(kind) + " is not a kind; 0 (Rabbit) to 7 (Pig)");
    AnimalTyp = static_cast<AnimalType>(kind);
}

// A disabled collider counts as dead too; an animal without one is judged by dead_ alone.
bool EnemyScript::alive() const {
    const auto* collider = node().get_component<BoxCollider>();
    return !dead_ && (!collider || collider->enabled());
}

// Overwrites most of the described fields, so values set earlier for health, Defense, AttackPower
// or the waypoints do not last past enabling. HealthBar is the exception: it is looked up only
// while unset.
void EnemyScript::on_enable() {
    Handler = engine().find_active<GameplayHandlerScript>();

    Node* parent = node().parent();
    // Waypoints are the children of the parent's child(1), so the order of nodes under the parent
    // matters.
    PointsObject = parent ? parent->child(1) : nullptr;
    Points.clear();
    if (Node* group = PointsObject.get())
        for (const auto& point : group->children())
            Points.emplace_back(*point);
    pick_point();

    const Kind& kind = kinds()[static_cast<std::size_t>(AnimalTyp)];
    node().set_tag(kind.tag);
    health = kFullHealth;
    Defense = kind.defense;
    AttackPower = kAttackPower;
    dead_ = false;
    if (!HealthBar.is_set())
        if (Node* bar = node().find_child("HealthBar")) HealthBar = bar->get_component<Image>();
    show_health(); // a revived animal shows its full bar again

    set_animation("Moving", false);
    set_animation("Dead", false);
    set_animation("Fighting", false);
    if (auto* collider = node().get_component<BoxCollider>()) collider->set_enabled(true);
    // Needs Points filled above, since it goes through that list.
    HidePoints();
    // Assigning drops any earlier connection, so the animal never walks twice a frame.
    move_ = GameplayHandlerScript::Move.subscribe(*this, [this] { UpdateMove(); });
}

void EnemyScript::on_disable() {
    move_.disconnect();
}

void EnemyScript::pick_point() {
    currentPoint = random().range(0, static_cast<int>(Points.size()));
}

void EnemyScript::HidePoints() {
    for (const auto& point : Points)
        if (Node* at = point.get())
            if (auto* mesh = at->get_component<MeshRenderer>()) mesh->enabled = false;
}

void EnemyScript::UpdateMove() {
    // Covers an empty waypoint list as well as a currentPoint set from outside, which is a
    // described field.
    if (currentPoint < 0 || static_cast<std::size_t>(currentPoint) >= Points.size()) return;
    const Node* point = Points[static_cast<std::size_t>(currentPoint)].get();
    if (!point) return; // a waypoint taken out of the level: stand still
    const glm::vec3 goal = point->position();
    const glm::vec3 from = node().position();
    const glm::vec3 way = goal - from;
    const float left = glm::length(way);
    const float step = kWalkSpeed * dt();
    // Within one step the animal lands exactly on the goal, which prevents overshooting and keeps
    // a zero distance out of the division. With 10 units left and a step of 0.5 it moves by 0.05
    // of the way.
    const glm::vec3 to = left <= step ? goal : from + way * (step / left);
    node().set_position(to);
    set_animation("Moving", true);
    DisPoint = glm::distance(to, goal);
    // Upright on the ground plane: the waypoints hover a little above it.
    node().set_rotation(turn_toward(node().rotation(), way, 360.0f));
    if (DisPoint < kNewPointDistance) pick_point();
}

void EnemyScript::on_trigger_enter(Node& other) {
    if (other.compare_tag("SkillCollider")) {
        // With health at zero, the single damagecall() that follows is fatal for every kind: a
        // Bear ends at -20. Going through it keeps the hit event and the dead_ check.
        health = 0.0f;
        if (Image* bar = HealthBar.get()) bar->set_fill_amount(0.0f);
        damagecall();
    } else if (other.compare_tag("Player")) {
        damagecall();
    }
}

void EnemyScript::damagecall() {
    // Several hits can be queued in one physics phase; only the first past zero kills.
    if (dead_) return;
    health -= Defense;
    show_health();
    // Raised for the fatal hit too, before die(), so listeners can receive a health of zero or
    // less. From a health of 100, a Bear reports 80, 60, 40, 20 and 0, and the fifth hit kills.
    GameEvents::of(engine()).animal_hit.raise({&node(), health});
    if (health > 0.0f) return;
    die();
}

void EnemyScript::die() {
    // Set first, so a further damagecall() returns early and nothing below is paid or counted
    // twice.
    dead_ = true;
    set_animation("Fighting", false);
    set_animation("Dead", true);
    if (auto* agent = node().get_component<NavigationAgent>()) agent->set_destination(node().position());
    if (auto* collider = node().get_component<BoxCollider>()) collider->set_enabled(false);

    const Kind& kind = kinds()[static_cast<std::size_t>(AnimalTyp)];
    GameplayHandlerScript* level = handler();
    if (level) {
        level->AddHealth(kRewardHealth);
        level->AddStamina(kRewardStamina);
        level->AddExperience(kRewardExperience);
        level->AddCash(kRewardCash);
        level->AddDiamond(kRewardDiamonds);
    }
    const std::int32_t hunted = add_held(read(profile(), keys::HuntedAnimals), 1);
    write(profile(), keys::HuntedAnimals, hunted);
    // AnimalsKilled is not counted separately: it receives the new HuntedAnimals total, replacing
    // whatever it held.
    write(profile(), keys::AnimalsKilled, hunted);
    // Sheep and Moose have no counter of their own and add only to the totals above. The quest
    // event sits inside this check, so a kind marked quest must also have a counter to be
    // announced.
    if (kind.killed) {
        write(profile(), *kind.killed, add_held(read(profile(), *kind.killed), 1));
        if (kind.quest) GameEvents::of(engine()).animal_killed.raise({kind.tag});
    }
    if (level && kind.death)
        if (AudioSource* sound = (level->*kind.death).get()) sound->Play();
    if (level) level->UpdateKillCount(1);

    // The marker may sit on the animal or on its parent; the animal's own one wins.
    MinimapMarker* marker = node().get_component<MinimapMarker>();
    if (!marker && node().parent()) marker = node().parent()->get_component<MinimapMarker>();
    if (marker) marker->isActive = false;
    // The node stays active until this delay runs out, leaving the body in the scene.
    invoke<&EnemyScript::EnemyFalse>(kRemoveSeconds);
}

void EnemyScript::EnemyFalse() {
    node().set_active(false);
    // AnimalAttack::begin_fight() starts this sound; it is stopped here, when the body goes.
    if (GameplayHandlerScript* level = handler())
        if (AudioSource* angry = level->AngrySound.get()) angry->Stop();
}

// Hurts the player, not the animal: it passes AttackPower to the level controller, while
// damagecall() is the animal being hit. AnimalAttack calls it for each attack that lands.
void EnemyScript::Damage() {
    GameplayHandlerScript* level = handler();
    if (level && level->isGameStart) {
        level->DamageCall(AttackPower);
        return;
    }
    set_animation("Attack", false);
}

void EnemyScript::show_health() {
    if (Image* bar = HealthBar.get()) bar->set_fill_amount(health / kFullHealth);
}

void EnemyScript::set_animation(const char* name, bool value) {
    // Kinds differ in what their state machines know; a missing state is not worth a line per frame.
    if (auto* animator = node().get_component<Animator>(); animator && animator->has_parameter(name))
        animator->SetBool(name, value);
}

// Callers must handle a null result. The flag limits the log to one line per component, however
// often an attack or a death asks.
GameplayHandlerScript* EnemyScript::handler() {
    GameplayHandlerScript* level = Handler.get();
    if (!level && !missing_handler_logged_) {
        log().write("EnemyScript on " + node().path() + ": no level controller; rewards and damage skipped");
        missing_handler_logged_ = true;
    }
    return level;
}

} // namespace yearling
