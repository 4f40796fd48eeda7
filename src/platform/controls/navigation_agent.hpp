#pragma once
// NavigationAgent: walks its node over the ground toward a destination, turning to face where it goes.
#include "platform/core/reflection.hpp"

namespace yearling {

class NavigationAgent final : public BehaviourOf<NavigationAgent> {
public:
    static constexpr const char* type_name = "NavigationAgent";
    static void describe(TypeBuilder<NavigationAgent>& type);

    float speed = 3.5f;          // units per second
    float angularSpeed = 360.0f; // degrees per second
    float stoppingDistance = 0.1f;
    bool isStopped = false;

    void set_destination(glm::vec3 destination);
    glm::vec3 destination() const { return destination_; }
    bool has_arrived() const; // within the stopping distance, on the ground plane
    float remaining_distance() const;

protected:
    void awake() override;
    void update() override;

private:
    glm::vec3 destination_{0.0f};
};

} // namespace yearling
