/*
 * A stroke, from a pointer drag or a direct call of Stroked, stamps the time and turns the head;
 * update turns it back once no new stamp has come for kHoldSeconds.
 */
#include "menu/foal_stroke_response.hpp"

#include "platform/core/engine.hpp"
#include "platform/devices/animator.hpp"

namespace yearling {

void FoalStrokeResponse::describe(TypeBuilder<FoalStrokeResponse>& type) {
    type.field("nickerSound", &FoalStrokeResponse::nickerSound)
        .property<bool>(
            "stroked", [](const FoalStrokeResponse& f) { return f.stroked_; },
            [](FoalStrokeResponse&, bool) { throw ValueError("stroked is read-only"); })
        .operation("Stroked", &FoalStrokeResponse::Stroked);
}

void FoalStrokeResponse::on_pointer_drag(const PointerEvent&) {
    Stroked();
}

void FoalStrokeResponse::Stroked() {
    const double now = engine().time();
    last_stroke_ = now;
    show(true);
    // last_nicker_ starts far in the past, so the first stroke nickers at once; after one at 10.0
    // s, a stroke at 12.4 s stays silent and one at 12.5 s nickers again.
    if (now - last_nicker_ >= kNickerSeconds) {
        last_nicker_ = now;
        if (AudioSource* sound = nickerSound.get()) sound->Play();
    }
}

void FoalStrokeResponse::update() {
    if (stroked_ && engine().time() - last_stroke_ >= kHoldSeconds) show(false);
}

void FoalStrokeResponse::on_disable() {
    show(false);
}

void FoalStrokeResponse::show(bool turned) {
    stroked_ = turned;
    if (Animator* animator = node().get_component<Animator>();
        animator && animator->has_parameter(kParameter))
        animator->SetBool(kParameter, turned);
}

} // namespace yearling
