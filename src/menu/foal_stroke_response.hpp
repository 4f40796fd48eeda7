#pragma once
// FoalStrokeResponse: how the foal answers a stroke. While the pointer drags over it, it turns its head to
// the hand (the animator's "Stroke") and now and then nickers; a moment after the last stroke it looks
// ahead again. It sits beside HorseCuddling on the foal and hears the same drags.
#include "platform/core/reflection.hpp"
#include "platform/devices/audio_source.hpp"

namespace yearling {

class FoalStrokeResponse final : public BehaviourOf<FoalStrokeResponse> {
public:
    static constexpr const char* type_name = "FoalStrokeResponse";
    static void describe(TypeBuilder<FoalStrokeResponse>& type);

    static constexpr const char* kParameter = "Stroke";
    static constexpr double kHoldSeconds = 0.4;   // the head stays turned this long after a stroke
    static constexpr double kNickerSeconds = 2.5; // at most one nicker in this long

    Handle<AudioSource> nickerSound;

    void Stroked(); // one stroke frame; also bound to the pointer's drag

    bool stroked() const { return stroked_; }

protected:
    void update() override;
    void on_disable() override;
    void on_pointer_drag(const PointerEvent&) override;

private:
    void show(bool turned);

    bool stroked_ = false;
    double last_stroke_ = 0.0;
    double last_nicker_ = -1.0e9;
};

} // namespace yearling
