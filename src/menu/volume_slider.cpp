/*
 * Pointer presses and drags are turned into a share of the track's width, rounded to whole
 * percents and put into the settings store at once; keep() is called only on release or through
 * SetValue. The slider holds no volume of its own: show() reads the engine's settings each time,
 * so the fill, knob and label follow a change made elsewhere at the next update.
 */
#include "menu/volume_slider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void VolumeSlider::describe(TypeBuilder<VolumeSlider>& type) {
    type.field("channel", &VolumeSlider::channel)
        .field("fill", &VolumeSlider::fill)
        .field("knob", &VolumeSlider::knob)
        .field("valueText", &VolumeSlider::valueText)
        .operation("SetValue", &VolumeSlider::SetValue);
}

float VolumeSlider::share_at(float pointer_x, float left, float right) {
    // Written as a negation so that a NaN edge, like a track of no width, gives 0 and never
    // reaches the division. With edges 100 and 300, a pointer at 250 gives 0.75.
    if (!(right > left)) return 0.0f;
    return std::clamp((pointer_x - left) / (right - left), 0.0f, 1.0f);
}

float VolumeSlider::value() const {
    const Settings& settings = engine().settings();
    // A channel other than kEffects counts as music, here and in set(); the two must agree, or the
    // slider would show one volume and change the other.
    return static_cast<float>(channel == kEffects ? settings.effects_volume : settings.music_volume);
}

void VolumeSlider::SetValue(float share) {
    set(std::isfinite(share) ? share : 0.0f);
    if (SettingsStore* store = engine().settings_store()) store->keep();
}

void VolumeSlider::on_enable() {
    show();
}

void VolumeSlider::update() {
    show(); // the file or the other slider may have moved it
}

void VolumeSlider::on_pointer_down(const PointerEvent& event) {
    move_to(event.position.x);
}

void VolumeSlider::on_pointer_drag(const PointerEvent& event) {
    move_to(event.position.x);
}

void VolumeSlider::on_pointer_up(const PointerEvent&) {
    if (SettingsStore* store = engine().settings_store()) store->keep();
}

void VolumeSlider::move_to(float pointer_x) {
    const CanvasRect track = canvas_rect_of(node());
    set(share_at(pointer_x, track.min.x, track.max.x));
}

void VolumeSlider::set(float share) {
    SettingsStore* store = engine().settings_store();
    if (!store) {
        log().write("VolumeSlider: no settings to change here");
        return;
    }
    // Whole percents: what the label shows is what the file keeps.
    const double rounded = std::round(std::clamp(static_cast<double>(share), 0.0, 1.0) * 100.0) / 100.0;
    if (channel == kEffects) {
        store->set_effects_volume(rounded);
    } else {
        store->set_music_volume(rounded);
    }
    show();
}

void VolumeSlider::show() {
    const float share = value();
    if (Image* bar = fill.get()) bar->set_fill_amount(share);
    if (Node* k = knob.get())
        if (auto* rect = k->get_component<UiRect>()) {
            rect->anchorMin.x = share;
            rect->anchorMax.x = share;
        }
    // Rounded, not cut: a float product a hair under 29 must still read 29%.
    show_text(valueText, std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%");
}

} // namespace yearling
