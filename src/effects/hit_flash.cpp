#include "effects/hit_flash.hpp"

#include "platform/core/engine.hpp"

namespace yearling {

void HitFlash::describe(TypeBuilder<HitFlash>& type) {
    type.field("flash", &HitFlash::flash)
        .field("seconds", &HitFlash::seconds)
        .field("sound", &HitFlash::sound)
        .operation("EndFlash", &HitFlash::EndFlash);
}

void HitFlash::on_enable() {
    hits_ = GameEvents::of(engine()).animal_hit.subscribe(*this, [this](const AnimalHit& struck) {
        if (struck.animal == &node()) hit();
    });
}

void HitFlash::on_disable() {
    hits_.disconnect();
    cancel_invoke<&HitFlash::EndFlash>();
    EndFlash(); // a hidden animal comes back looking as it did
}

void HitFlash::hit() {
    if (auto* renderer = node().get_component<MeshRenderer>()) {
        // A hit during a flash starts it again; the colour to come back to is still the animal's own.
        if (!flashing_) own_ = renderer->color;
        renderer->color = flash;
        flashing_ = true;
        cancel_invoke<&HitFlash::EndFlash>();
        invoke<&HitFlash::EndFlash>(seconds);
    }
    if (AudioSource* voice = sound.get()) voice->Play();
}

void HitFlash::EndFlash() {
    if (!flashing_) return;
    flashing_ = false;
    // A colour set by something else meanwhile stays; only the flash is undone.
    if (auto* renderer = node().get_component<MeshRenderer>(); renderer && renderer->color == flash)
        renderer->color = own_;
}

} // namespace yearling
