/*
 * Turns a key press or a bound operation into a timed attack. A normal attack rearms the reach
 * collider and holds the animator's pose until EndAttack; a skill attack enables its own collider
 * until EndSkill. Each start cancels the pending end before scheduling a new one, so an earlier
 * timer cannot cut a later attack short.
 */
#include "campaign/player_attack.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"

namespace yearling {
namespace {

// Searches depth first and skips inactive branches, so among several horse models the first active
// one with an "Attack" parameter is used.
Animator* attack_animator(const Node& node) {
    if (!node.active_in_hierarchy()) return nullptr;
    if (auto* animator = node.get_component<Animator>(); animator && animator->has_parameter("Attack"))
        return animator;
    for (const auto& child : node.children())
        if (Animator* found = attack_animator(*child)) return found;
    return nullptr;
}

} // namespace

void PlayerAttack::describe(TypeBuilder<PlayerAttack>& type) {
    type.field("Reach", &PlayerAttack::Reach)
        .field("Skill", &PlayerAttack::Skill)
        .field("HorseAnimator", &PlayerAttack::HorseAnimator)
        .operation("Attack", &PlayerAttack::Attack)
        .operation("SkillAttack", &PlayerAttack::SkillAttack)
        .operation("EndAttack", &PlayerAttack::EndAttack)
        .operation("EndSkill", &PlayerAttack::EndSkill);
}

void PlayerAttack::update() {
    const bool down = engine().input().key(Key::Attack);
    // One press is one attack, however long the key is held; a paused game takes none.
    if (down && !key_was_down_ && engine().time_scale() > 0.0f) Attack();
    // Recorded even while paused, so a key pressed during the pause and still held afterwards does
    // not count as a new press.
    key_was_down_ = down;
}

void PlayerAttack::Attack() {
    if (BoxCollider* reach = collider_of(Reach, "Reach")) reach->request_rearm();
    if (Animator* animator = horse_animator()) animator->SetBool("Attack", true);
    cancel_invoke<&PlayerAttack::EndAttack>(); // a quick second press holds the pose its full time
    invoke<&PlayerAttack::EndAttack>(kAttackPoseSeconds);
}

void PlayerAttack::EndAttack() {
    if (Animator* animator = horse_animator()) animator->SetBool("Attack", false);
}

void PlayerAttack::SkillAttack() {
    if (BoxCollider* skill = collider_of(Skill, "Skill")) skill->set_enabled(true);
    // Without this, a second skill 0.1 s after the first would lose its collider 0.1 s early, at
    // the first one's end.
    cancel_invoke<&PlayerAttack::EndSkill>();
    invoke<&PlayerAttack::EndSkill>(kSkillSeconds);
}

void PlayerAttack::EndSkill() {
    if (BoxCollider* skill = collider_of(Skill, "Skill")) skill->set_enabled(false);
}

BoxCollider* PlayerAttack::collider_of(const Handle<Node>& set, const char* child_name) const {
    Node* at =
        set.is_set() ? set.use(std::string("PlayerAttack.") + child_name) : node().find_child(child_name);
    BoxCollider* collider = at ? at->get_component<BoxCollider>() : nullptr;
    // Logs when the named child or its collider is missing, or when a set node has no collider. A
    // set handle that yields no node is left out of this message.
    if (!collider && (!set.is_set() || at))
        log().write("PlayerAttack on " + node().path() + ": no " + child_name + " collider");
    return collider;
}

Animator* PlayerAttack::horse_animator() const {
    // A handle that is set decides alone; the search does not step in when it yields nothing.
    if (HorseAnimator.is_set()) return HorseAnimator.use("PlayerAttack.HorseAnimator");
    return attack_animator(node());
}

} // namespace yearling
