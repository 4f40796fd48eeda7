#pragma once
// RivalRunner: a race rival runs its route, point after point, with its locomotion controller's AI control,
// once the race has begun and its countdown (if it has one) has said "Go!"; it stops when the run is over.
// The last point is the finish.
#include "campaign/gameplay_handler_script.hpp"
#include "campaign/race_countdown.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/core/reflection.hpp"

namespace yearling {

class RivalRunner final : public BehaviourOf<RivalRunner> {
public:
    static constexpr const char* type_name = "RivalRunner";
    static void describe(TypeBuilder<RivalRunner>& type);

    Handle<GameplayHandlerScript> Handler;
    Handle<Node> route;              // its children are the points, in order
    Handle<RaceCountdown> countdown; // none: it runs as soon as play begins
    float pointReach = 2.0f;         // a point this close is passed
    int speedIndex = 5;

    int next_point() const { return next_; }
    bool running() const { return running_; }

protected:
    void awake() override;
    void update() override;

private:
    static void stand(AnimalLocomotion& locomotion);

    int next_ = 0;
    bool running_ = false;
};

} // namespace yearling
