#pragma once
// PhysicsWorld: the scene's BoxColliders and Rigidbodies mirrored into a Bullet world, stepped in the frame's
// physics phase, with contact hooks for the behaviours of both nodes:
//  - trigger enter/exit when either collider is a trigger (probed fresh every phase, exact box overlap);
//  - collision enter once per new touching pair of solids when at least one has a dynamic body;
//  - a contact ends with a trigger exit when a side's collider is disabled or removed (next phase), or its
//    node is deactivated or destroyed (at once, told to the other side only: the leaving node hears nothing);
//  - a collider's request_rearm() ends its node's open trigger contacts and begins them again (exit, then
//    enter, to both sides) at the next phase, contacts begun by begin_contact included.
// Contacts are kept per pair of nodes. Dynamic bodies write their pose to their nodes; kinematic bodies and
// bare colliders follow their nodes' world pose (lossy scale included). A dynamic body is the node's own
// solid boxes (boxes on its child nodes stay static ones that follow their nodes); a Rigidbody with no solid
// box is not simulated. Bullet stays inside physics_world.cpp.
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/engine_system.hpp"
#include "platform/core/handle.hpp"
#include "platform/physics/camera_ray.hpp"

namespace yearling {

struct RayHit {
    Handle<Node> node;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0; // fixed internal step
    static constexpr int kMaxStepsPerFrame = 8;        // time beyond this is dropped, not caught up later

    explicit PhysicsWorld(Engine& engine); // takes part in the engine's frames while it lives
    ~PhysicsWorld() override;              // the engine outlives it
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physics_phase(Engine& engine) override;
    void scene_unloading(Engine& engine) override;
    void scene_loaded(Engine& engine) override;
    void node_deactivating(Node& node) override;
    void component_destroying(Component& component) override;

    // A contact between two active nodes' first BoxColliders, as physics would report it: trigger enter
    // (exit) if either is a trigger, else collision enter (nothing). A begun contact holds until ended here
    // or until a side is disabled, deactivated or destroyed; an ended one stays quiet while the boxes still
    // overlap, so a later real separation brings no second exit.
    bool begin_contact(Node& a, Node& b); // false: same node, no collider, inactive or disabled
    bool end_contact(Node& a, Node& b);   // false: the two were not in contact
    bool in_contact(const Node& a, const Node& b) const; // a trigger or collision contact is open

    // The nearest enabled collider (triggers included) on an active node along the ray, at its current
    // world pose; boxes that hold the origin are not hit. nullopt for a zero or non-finite direction
    // or a negative or NaN max_distance.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance);
    std::optional<RayHit> pointer_raycast(glm::vec2 canvas); // from the main camera, up to its far clip

private:
    struct State;
    std::unique_ptr<State> state_;
    Engine::SystemRegistration in_frame_;
};

} // namespace yearling
