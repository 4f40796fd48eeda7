#pragma once
// SolidMover: a behaviour that moves its node by sweeping the node's solid (non-trigger) boxes through the
// physics world, so that static solids in the way hold it. The physics world links itself to each mover in
// the running scene; a mover without one (no physics in the run) moves freely.
#include <optional>

#include <glm/vec3.hpp>

namespace yearling {

class Node;
class PhysicsWorld;

class SolidMover {
public:
    SolidMover() = default;
    SolidMover(const SolidMover&) = delete;
    SolidMover& operator=(const SolidMover&) = delete;
    virtual ~SolidMover();

protected:
    // Where node may go on its way from where it is toward target (see PhysicsWorld::sweep).
    glm::vec3 sweep_to(Node& node, glm::vec3 target);
    // How far from `from` the first static solid on the straight line to `to` stands; nullopt when the way
    // is open (or there is no physics in the run).
    std::optional<float> solid_distance(glm::vec3 from, glm::vec3 to);

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
};

} // namespace yearling
