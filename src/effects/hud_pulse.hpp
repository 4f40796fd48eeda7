#pragma once
// HudPulse: on a HUD text. A number that lands on it makes it swell for a moment, so the eye follows the
// number into the total it changed; the text's own size comes back when the pulse ends or it is hidden.
#include "platform/core/reflection.hpp"

namespace yearling {

class HudPulse final : public BehaviourOf<HudPulse> {
public:
    static constexpr const char* type_name = "HudPulse";
    static void describe(TypeBuilder<HudPulse>& type);

    float swell = 1.25f;   // the text's size during a pulse, times its own
    float seconds = 0.15f; // how long a pulse lasts; another one landing starts it again

    void Pulse();
    void EndPulse(); // the text's own size again
    bool pulsing() const { return pulsing_; }

protected:
    void on_disable() override;

private:
    int own_ = 0; // the text's size before the pulse
    bool pulsing_ = false;
};

} // namespace yearling
