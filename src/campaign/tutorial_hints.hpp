#pragma once
// TutorialHints: the hints of the level-1 tutorial overlay, each shown while its step is still to do. The
// walk hint goes at the first marker, the jump hint once the jump checkpoint is collected, the pace hint once
// the pace button is pressed (or the course is half done); the power button appears only at the step whose
// text asks for it, so the tutorial cannot be skipped from the start.
#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class TutorialHints final : public BehaviourOf<TutorialHints> {
public:
    static constexpr const char* type_name = "TutorialHints";
    static void describe(TypeBuilder<TutorialHints>& type);

    static constexpr const char* kFollowText = "Follow the glowing marker.";
    static constexpr const char* kPowerText = "Now use your power: press Power (E)!";

    Handle<Node> walkHint;
    Handle<Node> runHint;
    Handle<Node> jumpHint;
    Handle<Node> powerButton;
    Handle<Text> text; // the tutorial's line

    void StepDone(int step); // a marker "1" to "4" was reached
    void RunPressed();
    void PowerUsed();

    int steps_done() const { return steps_; }

private:
    int steps_ = 0;
};

} // namespace yearling
