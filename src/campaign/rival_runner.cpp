/*
 * Steers a horse along its route by giving its locomotion one point at a time. awake and any
 * update outside the race make it stand; during the race update passes points by distance and
 * hands over the next. next_ is not reset by standing.
 */
#include "campaign/rival_runner.hpp"

#include <glm/geometric.hpp>

#include "platform/controls/animal_locomotion.hpp"

namespace yearling {

void RivalRunner::describe(TypeBuilder<RivalRunner>& type) {
    type.field("Handler", &RivalRunner::Handler)
        .field("route", &RivalRunner::route)
        .field("countdown", &RivalRunner::countdown)
        .field("pointReach", &RivalRunner::pointReach)
        .field("speedIndex", &RivalRunner::speedIndex);
}

void RivalRunner::awake() {
    if (auto* locomotion = node().get_component<AnimalLocomotion>()) stand(*locomotion);
}

// Under its AI control with no target it stands; without the AI control it would follow the player's keys.
void RivalRunner::stand(AnimalLocomotion& locomotion) {
    locomotion.aiTarget = Handle<Node>();
    locomotion.aiControl = true;
}

void RivalRunner::update() {
    auto* locomotion = node().get_component<AnimalLocomotion>();
    const GameplayHandlerScript* handler = Handler.get();
    Node* points = route.get();
    if (!locomotion || !points || points->child_count() == 0) return;
    const RaceCountdown* count = countdown.get();
    const bool racing = handler && handler->isGameStart && (!count || count->released());
    if (!racing) {
        stand(*locomotion); // before the start and once the run is over
        running_ = false;
        return;
    }
    const int last = static_cast<int>(points->child_count()) - 1;
    Node* point = points->child(static_cast<std::size_t>(next_));
    // At most one point is passed per frame, and next_ stops at last. With 4 points, a distance of
    // 1.5 under a reach of 2 moves 2 to 3, the finish, which stays the target.
    if (next_ < last && glm::distance(node().position(), point->position()) < pointReach)
        point = points->child(static_cast<std::size_t>(++next_));
    // Speed and target are set on a start or a new point, not each frame.
    if (!running_ || locomotion->aiTarget.get() != point) {
        locomotion->SetSpeedIndex(speedIndex);
        locomotion->SetAiTarget(point);
    }
    running_ = true;
}

} // namespace yearling
