#pragma once
// AngryHorseScript: the angry horse episode's countdown. It sits on the episode's panel, which the scene
// keeps hidden until the episode starts; the bar empties over 5 s and, unless the horse was calmed first
// (calming hides the panel, which ends the countdown), the failure dialog is shown and the care bar drops.
#include "platform/core/reflection.hpp"
#include "platform/ui/image.hpp"

namespace yearling {

class AngryHorseScript final : public BehaviourOf<AngryHorseScript> {
public:
    static constexpr const char* type_name = "AngryHorseScript";
    static void describe(TypeBuilder<AngryHorseScript>& type);

    static constexpr double kCountdownSeconds = 5.0;
    static constexpr float kBarPerSecond = 0.2f;

    Handle<Node> taskFailed; // failure dialog
    Handle<Image> fillImage; // the countdown bar

    void angryStart();            // a fresh countdown with a full bar
    void healthBar(float amount); // the bar's fill
    Sequence missionFailed();     // 5 s, then the failure

protected:
    void start() override;
    void update() override;
};

} // namespace yearling
