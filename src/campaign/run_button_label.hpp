#pragma once
// RunButtonLabel: keeps the pace button honest. Its label says what the next press does ("Walk" from the
// starting trot or gallop, "Gallop" back from the walk); where a press would do nothing (the tutorial, once
// it walks) the button reads "Walking" and cannot be pressed. A second text shows the gait the horse is in
// now.
#include <string_view>

#include "campaign/gameplay_handler_script.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

struct RunControlLook {
    std::string_view label;
    bool pressable;
};

// The pace button of `level` while the controller's run state reads `run_button_value` (0 at level start).
RunControlLook run_control_look(int level, int run_button_value);
// "walking", "trotting" or "galloping" for a speed index 1..5.
std::string_view gait_name(int speed_index);

class RunButtonLabel final : public BehaviourOf<RunButtonLabel> {
public:
    static constexpr const char* type_name = "RunButtonLabel";
    static void describe(TypeBuilder<RunButtonLabel>& type);

    Handle<GameplayHandlerScript> Handler;
    Handle<Text> label; // what a press will do
    Handle<Text> gait;  // the pace now; may be empty

protected:
    void update() override;
};

} // namespace yearling
