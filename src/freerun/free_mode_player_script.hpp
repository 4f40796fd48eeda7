#pragma once
// FreeModePlayerScript: on the free run's horse. Each hurdle it collides with counts once and costs one of
// its four health points; the fourth hit ends the run. Checkpoints are passed with a sound.
#include "platform/core/reflection.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/ui/image.hpp"

namespace yearling {

class FreeModePlayerScript final : public BehaviourOf<FreeModePlayerScript> {
public:
    static constexpr const char* type_name = "FreeModePlayerScript";
    static void describe(TypeBuilder<FreeModePlayerScript>& type);

    static constexpr float kFullHealth = 4.0f;
    static constexpr int kHitsToFail = 4;
    static constexpr double kHitEffectSeconds = 0.3;

    float health = 0.0f;
    float currentHealth = 0.0f;
    int Hvalue = 0; // hurdles hit in this run
    Handle<Image> fill;
    Handle<Node> failDialogue;
    Handle<AudioSource> CheckPointSound;
    Handle<Node> damageEffect;

    void new_run(); // four health points again and no hits; the bar keeps its fill until the next hit

protected:
    void start() override;
    void on_collision_enter(Node& other) override;
    void on_trigger_enter(Node& other) override;

private:
    Sequence hit_effect();
};

} // namespace yearling
