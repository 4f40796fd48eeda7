#pragma once
// VolumeSlider: a track that sets the music or the effects volume where the pointer presses or drags on
// it, from silent at its left end to full at its right. It shows the volume as its fill, its knob and a
// percentage, and writes the settings file once the pointer lets go.
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class VolumeSlider final : public BehaviourOf<VolumeSlider> {
public:
    static constexpr const char* type_name = "VolumeSlider";
    static void describe(TypeBuilder<VolumeSlider>& type);

    static constexpr int kMusic = 0;
    static constexpr int kEffects = 1;

    int channel = kMusic;   // 0 music, 1 effects
    Handle<Image> fill;     // its fill amount is the volume
    Handle<Node> knob;      // sits at the volume along the track
    Handle<Text> valueText; // "80%"

    void SetValue(float share); // sets the volume (clamped to 0..1) and keeps it, as a let-go drag does
    float value() const;        // the volume the slider stands for now

    static float share_at(float pointer_x, float left, float right); // 0..1 along a track

protected:
    void on_enable() override;
    void update() override;
    void on_pointer_down(const PointerEvent& event) override;
    void on_pointer_drag(const PointerEvent& event) override;
    void on_pointer_up(const PointerEvent& event) override;

private:
    void move_to(float pointer_x);
    void set(float share);
    void show();
};

} // namespace yearling
