/*
 * Swells a text's font size and restores it through a delayed EndPulse, which a new Pulse
 * reschedules and on_disable runs at once.
 */
#include "effects/hud_pulse.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

void HudPulse::describe(TypeBuilder<HudPulse>& type) {
    type.field("swell", &HudPulse::swell)
        .field("seconds", &HudPulse::seconds)
        .operation("Pulse", &HudPulse::Pulse)
        .operation("EndPulse", &HudPulse::EndPulse);
}

void HudPulse::Pulse() {
    auto* text = node().get_component<Text>();
    if (!text || !node().active_in_hierarchy()) return;
    // Recorded only outside a pulse; otherwise a second landing would take the swollen size as the
    // text's own, going 20, 25, 31.
    if (!pulsing_) own_ = text->fontSize;
    pulsing_ = true;
    text->fontSize = static_cast<int>(std::lround(static_cast<float>(own_) * swell));
    cancel_invoke<&HudPulse::EndPulse>();
    invoke<&HudPulse::EndPulse>(seconds);
}

void HudPulse::EndPulse() {
    if (!pulsing_) return;
    pulsing_ = false;
    if (auto* text = node().get_component<Text>()) text->fontSize = own_;
}

void HudPulse::on_disable() {
    cancel_invoke<&HudPulse::EndPulse>();
    EndPulse();
}

} // namespace yearling
