#pragma once
// EnemyScript: an enemy animal of a campaign level. Each enable gives it its kind's tag and combat values and
// a random waypoint among the children of child 1 of its parent; the level controller's Move event walks it
// there. Hits from the horse's "Player" and "SkillCollider" triggers wear it down; at death it pays the kill
// rewards through the level controller, counts the kill in the profile and hides itself 2 s later.
#include <cstdint>
#include <vector>

#include "campaign/gameplay_handler_script.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/image.hpp"

namespace yearling {

class EnemyScript final : public BehaviourOf<EnemyScript> {
public:
    static constexpr const char* type_name = "EnemyScript";
    static void describe(TypeBuilder<EnemyScript>& type);

    enum class AnimalType : std::int32_t {
        Rabbit = 0,
        Fox = 1,
        Deer = 2,
        Ibex = 3,
        Sheep = 4,
        Bear = 5,
        Moose = 6,
        Pig = 7
    };
    static constexpr int kKindCount = 8;

    static constexpr float kFullHealth = 100.0f;
    static constexpr float kAttackPower = 5.0f;
    static constexpr float kWalkSpeed = 0.7f;        // units per second
    static constexpr float kNewPointDistance = 3.0f; // closer than this to its waypoint, it picks another
    static constexpr double kRemoveSeconds = 2.0;
    static constexpr float kRewardHealth = 20.0f;
    static constexpr float kRewardStamina = 5.0f;
    static constexpr float kRewardExperience = 50.0f;
    static constexpr int kRewardCash = 50;
    static constexpr int kRewardDiamonds = 2;

    // --- filled by the scene or set at enable (names as the scene files spell them)
    AnimalType AnimalTyp = AnimalType::Rabbit;
    Handle<GameplayHandlerScript> Handler;
    Handle<Image> HealthBar; // unset: the Image of the child "HealthBar"
    float health = kFullHealth;
    float Defense = 0.0f;
    float AttackPower = kAttackPower;
    Handle<Node> PointsObject;
    std::vector<Handle<Node>> Points;

    // --- operations
    void Damage();     // an attack of this animal lands: hurts the horse while the level is played
    void damagecall(); // takes one hit; the last one kills it
    void HidePoints(); // the waypoints' meshes are not drawn
    void EnemyFalse(); // hides the dead animal and stops the level's angry sound

    bool alive() const; // not dead and its collider still takes hits
    int current_point() const { return currentPoint; }
    float distance_to_point() const { return DisPoint; }

protected:
    void on_enable() override;
    void on_disable() override;
    void on_trigger_enter(Node& other) override;

private:
    int animal_type() const { return static_cast<int>(AnimalTyp); }
    void set_animal_type(int kind); // 0..7, else a ValueError
    void UpdateMove();
    void die();
    void pick_point();
    void set_animation(const char* name, bool value);
    void show_health();
    GameplayHandlerScript* handler(); // nullptr (logged once) when the level has no controller

    int currentPoint = 0;
    float DisPoint = 0.0f;
    bool dead_ = false;
    bool missing_handler_logged_ = false;
    StaticEvent<>::Connection move_;
};

} // namespace yearling
