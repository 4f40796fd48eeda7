#pragma once
// familyCompleteScript: the family mission's finish point. Its first activation starts the countdown
// (30 s unless the scene says otherwise); a horse tagged "Animal" arriving in time pays 100 coins and
// shows the complete dialog 2 s later; running out of time shows the fail dialog. Either outcome takes a
// quarter off the care bar, and only one of them happens in a run.
#include <cstdint>
#include <string>

#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class familyCompleteScript final : public BehaviourOf<familyCompleteScript> {
public:
    static constexpr const char* type_name = "familyCompleteScript";
    static void describe(TypeBuilder<familyCompleteScript>& type);

    Handle<Node> completeDialogue;
    int Cash = 0; // the coin total last written
    Handle<Text> CashText;
    float timeRemaining = 30.0f;
    bool timerIsRunning = false;
    Handle<Text> timeText;
    Handle<Node> FailedDialogueBOx;

    void AddCash(int Val); // "Cash" += Val, shown in CashText and the scene's coin texts

protected:
    void start() override;
    void update() override;
    void on_trigger_enter(Node& other) override;

private:
    void fail();
};

// "{0:00}:{1:00}" of t + 1 seconds: 29.5 shows 00:30, 0.2 shows 00:01, just below 0 shows 00:00.
std::string countdown_text(float seconds_left);

} // namespace yearling
