/*
 * Moves a node in a straight line over the ground toward a stored destination, without a path
 * search or obstacle test. Distances are horizontal, so a height difference neither delays arrival
 * nor changes the node's own height.
 */
#include "platform/controls/navigation_agent.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/controls/steering.hpp"

namespace yearling {

void NavigationAgent::describe(TypeBuilder<NavigationAgent>& type) {
    type.field("speed", &NavigationAgent::speed)
        .field("angularSpeed", &NavigationAgent::angularSpeed)
        .field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .field("isStopped", &NavigationAgent::isStopped)
        .property<glm::vec3>("destination", &NavigationAgent::destination, &NavigationAgent::set_destination);
}

// Aiming at the node's own place keeps the agent at rest until a destination is set; one set
// before this hook runs is overwritten.
void NavigationAgent::awake() {
    destination_ = node().position();
}

void NavigationAgent::set_destination(glm::vec3 destination) {
    destination_ = destination;
}

float NavigationAgent::remaining_distance() const {
    glm::vec3 to = destination_ - node().position();
    to.y = 0.0f;
    return glm::length(to);
}

bool NavigationAgent::has_arrived() const {
    return remaining_distance() <= stoppingDistance;
}

void NavigationAgent::update() {
    if (isStopped || has_arrived()) return;
    glm::vec3 here = node().position();
    glm::vec3 to = destination_ - here;
    to.y = 0.0f;
    const float distance = glm::length(to);
    // The cap prevents overshooting: at speed 3.5 and dt 0.1 the step is 0.35, but 0.2 when 0.2 is
    // left.
    const float step = std::min(distance, speed * dt());
    // has_arrived() has already ended the update for short distances, so a stoppingDistance of
    // zero or more keeps this divisor above zero.
    const glm::vec3 direction = to / distance;
    node().set_position(here + direction * step);
    node().set_rotation(turn_toward(node().rotation(), direction, angularSpeed * dt()));
}

} // namespace yearling
