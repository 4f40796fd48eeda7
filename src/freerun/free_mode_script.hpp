#pragma once
// FreeModeScript: the free run's controller, on a node of the run's interface. It places the horse, runs
// the 2 s countdown, arms the hurdles, sends the horse's AI control toward `StartPoint` and shows the
// health bar and the jump control. The fail sequence runs here, on a node the run never hides.
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class FreeModeScript final : public BehaviourOf<FreeModeScript> {
public:
    static constexpr const char* type_name = "FreeModeScript";
    static void describe(TypeBuilder<FreeModeScript>& type);

    static constexpr double kCountdownSeconds = 2.0;
    static constexpr double kFailDialogDelay = 1.0;

    Handle<Node> countDown;
    Handle<Node> GameStart;
    Handle<Node> JumpBtn;
    Handle<Node> Healthbar;
    Handle<Node> playerPosition;        // start pose of the horse
    Handle<Node> player;                // the horse
    Handle<Node> StartPoint;            // where its AI control heads
    std::vector<Handle<Node>> respawns; // the hurdles last armed

    void freeMode();                           // places the horse; the run begins 2 s later
    void HurdelColider();                      // every active "Hurdle" found and its box collider enabled
    void HomeBtnClicked();                     // back to a fresh care scene at time scale 1
    void run_failed(Handle<Node> fail_dialog); // 1 s, then the care bar's quarter and the fail dialog
    void show_hit(Handle<Node> effect);        // the hit effect for 0.3 s

private:
    Sequence run_sequence();
    Sequence fail_sequence(Handle<Node> fail_dialog);
    Sequence hit_effect(Handle<Node> effect);
};

} // namespace yearling
