#pragma once
// CheckTriggerScript: the foal's mouth, a trigger volume. A food copy that enters it is eaten: the care bar
// rises, the copy hides, the foal plays its eating motion and sound for a second and one piece is used up.
#include <string>

#include "menu/main_menu_script.hpp"
#include "platform/core/reflection.hpp"
#include "platform/devices/audio_source.hpp"

namespace yearling {

class CheckTriggerScript final : public BehaviourOf<CheckTriggerScript> {
public:
    static constexpr const char* type_name = "CheckTriggerScript";
    static void describe(TypeBuilder<CheckTriggerScript>& type);

    // --- filled by the scene
    Handle<Node> Horse;                 // its animator has the bool "Food"
    Handle<AudioSource> HorseFeedSound; // the eating sound
    Handle<MainMenuScript> Handler;     // whose count labels show what is left

    Sequence BackToIdle(std::string parameter); // 1 s, then that animator parameter back to false

protected:
    void on_trigger_enter(Node& other) override;
};

} // namespace yearling
