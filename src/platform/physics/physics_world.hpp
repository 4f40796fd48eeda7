#pragma once
// PhysicsWorld: the engine system that keeps a Bullet mirror of the scene's BoxColliders and Rigidbodies,
// steps it in the frame's physics phase, and tells the contact hooks to the behaviours of both nodes:
//  - trigger enter/exit when either collider is a trigger (looked up fresh every phase, exact box overlap);
//  - collision enter once per new touching pair of solids when at least one has a dynamic body, or when a
//    mover's sweep (SolidMover, e.g. the animals' locomotion) was held by a static solid; the pair stays in
//    contact while their boxes keep within kMoverContactMargin of each other;
//  - a contact ends with a trigger exit when a side's collider is disabled or removed (next phase), or its
//    node is deactivated or destroyed (at once, told to the other side only: the leaving node hears nothing);
//  - a collider's request_rearm() ends its node's open trigger contacts and begins them again (exit, then
//    enter, to both sides) at the next phase, contacts begun by begin_contact included.
// Contacts are kept per pair of nodes (ContactBook). The mirror follows the scene one added or destroyed
// component at a time, and whole at a scene load.
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/engine_system.hpp"
#include "platform/core/handle.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/physics/ray_hit.hpp"

namespace yearling {

class SolidMover;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0; // fixed internal step
    static constexpr int kMaxStepsPerFrame = 8;        // time beyond this is dropped, not caught up later
    static constexpr float kMoverContactMargin = 0.05f;

    explicit PhysicsWorld(Engine& engine); // takes part in the engine's frames while it lives
    ~PhysicsWorld() override;              // the engine outlives it
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physics_phase(Engine& engine) override;
    void scene_unloading(Engine& engine) override;
    void scene_loaded(Engine& engine) override;
    void node_deactivating(Node& node) override;
    void component_added(Component& component) override;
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
    // The nearest static solid along the ray: what a sweep would be held by (no trigger, dynamic body or
    // mover); nullopt as raycast does for a bad ray. Nobody hears of it.
    std::optional<RayHit> solid_raycast(glm::vec3 origin, glm::vec3 direction, float max_distance);

    // Where the node's solid boxes get on a straight move from the node's position toward target: static
    // solids (enabled non-trigger boxes of nodes without a dynamic body, other than movers and the node's own
    // subtree) hold them, and what is left of the move slides along the face that held it. A box already
    // inside a solid may leave it but not go deeper. Each solid that held the move hears a collision enter,
    // as the mover does, at the next physics phase (once per contact). The node is not moved here.
    glm::vec3 sweep(Node& node, glm::vec3 target);

private:
    friend class SolidMover;
    void forget_mover(SolidMover& mover);
    Engine& engine() const;
    std::optional<RayHit> cast(glm::vec3 origin, glm::vec3 direction, float max_distance, // unit direction
                               bool solids_only = false);

    struct State;
    std::unique_ptr<State> state_;
    Engine::SystemRegistration in_frame_;
};

} // namespace yearling
