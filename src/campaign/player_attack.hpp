#pragma once
// PlayerAttack: the player horse's attacks, on the horse's root. Its "Reach" trigger (tagged "Player") stays
// enabled; each attack re-arms it, so every animal already in reach takes one new hit. The skill attack
// enables the wider "Skill" trigger (tagged "SkillCollider") for a moment. Key F attacks as the button does.
#include "platform/core/reflection.hpp"
#include "platform/devices/animator.hpp"
#include "platform/physics/box_collider.hpp"

namespace yearling {

class PlayerAttack final : public BehaviourOf<PlayerAttack> {
public:
    static constexpr const char* type_name = "PlayerAttack";
    static void describe(TypeBuilder<PlayerAttack>& type);

    static constexpr double kAttackPoseSeconds = 0.4;
    static constexpr double kSkillSeconds = 0.5;

    // --- filled by the scene; unset, they are found on the horse
    Handle<Node> Reach;             // unset: the child "Reach"
    Handle<Node> Skill;             // unset: the child "Skill"
    Handle<Animator> HorseAnimator; // unset: the first active animator below the horse that knows "Attack"

    // --- bound to the attack controls
    void Attack();      // one hit on each animal in reach at the next physics phase; the attack pose 0.4 s
    void SkillAttack(); // the skill trigger enabled for 0.5 s
    void EndAttack();   // the attack pose ends
    void EndSkill();    // the skill trigger is disabled

protected:
    void update() override;

private:
    BoxCollider* collider_of(const Handle<Node>& node, const char* child_name) const;
    Animator* horse_animator() const;

    bool key_was_down_ = false;
};

} // namespace yearling
