#pragma once
// PickupCue: greets every pick-up of one kind in the level: a pop copied from a template where the item
// stood, a sound, and a number flying from there to the HUD line whose total it moved. It listens while
// its node is active; it changes nothing of the level's progress.
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/devices/audio_source.hpp"
#include "profile/game_events.hpp"

namespace yearling {

class PickupCue final : public BehaviourOf<PickupCue> {
public:
    static constexpr const char* type_name = "PickupCue";
    static void describe(TypeBuilder<PickupCue>& type);

    std::string kind;          // the pick-ups it answers: "Coin", "Checkpoint", "Ghost", "Plant", ...
    Handle<Node> pop;          // an inactive PickupPop template; unset: no pop
    Handle<AudioSource> sound; // unset: none (coins and checkpoints already have the level's coin sound)
    Handle<Node> number;       // an inactive FlyingNumber template; unset: no number
    std::string label = "+1";  // what the number says
    std::vector<Handle<Node>> targets; // HUD widgets the number may fly to: the first one shown; none
                                       // shown, it floats up and fades
    float lift = 2.5f;                 // the number starts this far above the item (world units)

    int greeted() const { return greeted_; } // pick-ups answered so far

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void greet(const PickedUp& pickup);
    Node* shown_target() const;

    int greeted_ = 0;
    StaticEvent<const PickedUp&>::Connection pickups_;
};

} // namespace yearling
