#pragma once
// HitFlash: on an enemy animal. Each hit the horse lands on it flashes the animal's look for a moment (its
// renderer's colour) and plays a hit sound; the colour it had comes back when the flash ends or the animal
// is hidden. It only answers hits; the animal's health and death are its own.
#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "profile/game_events.hpp"

namespace yearling {

class HitFlash final : public BehaviourOf<HitFlash> {
public:
    static constexpr const char* type_name = "HitFlash";
    static void describe(TypeBuilder<HitFlash>& type);

    glm::vec4 flash{2.6f, 1.6f, 1.5f, 1.0f}; // the renderer's colour while it flashes; above 1 brightens
    float seconds = 0.18f;                   // how long one flash lasts; a new hit starts it again
    Handle<AudioSource> sound;               // unset: a silent flash

    void EndFlash(); // the animal's own colour again
    bool flashing() const { return flashing_; }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void hit();

    glm::vec4 own_{1.0f}; // the renderer's colour before the flash
    bool flashing_ = false;
    StaticEvent<const AnimalHit&>::Connection hits_;
};

} // namespace yearling
