#pragma once
// BulletMirror: the scene's BoxColliders and Rigidbodies mirrored into a Bullet world, and the queries the
// physics world asks of it. Kept up to date one component at a time (add/remove), and read from the nodes
// at sync(): only the entries at or below the nodes the scene logged as moved (Scene::take_moved) and those
// whose collider or body settings were written (the components tell the mirror holding them), or every
// entry again after a node's activity changed or a collider or body came or went. Dynamic
// bodies write their pose to their nodes; kinematic bodies and bare colliders follow their nodes' world
// pose (lossy scale included). A dynamic body is the node's own solid boxes (boxes on its child nodes stay
// static ones that follow their nodes); a Rigidbody with no solid box is not simulated. This is the only
// file that sees Bullet.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/handle.hpp"
#include "platform/physics/contact_book.hpp"
#include "platform/physics/ray_hit.hpp"

namespace yearling {

class Component;
class Log;
class Node;
class Scene;
class SeenPairs;

// Seconds a body rests before it sleeps until something touches or moves it. Bullet's own setting, for the
// whole process (its default, 2 s, keeps a field of settled boxes costing a full solve every step).
inline constexpr float kRestBeforeSleep = 0.5f;

class BulletMirror {
public:
    explicit BulletMirror(Log& log);
    ~BulletMirror();
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;

    // --- the mirror of the scene
    void add(Component& component); // a BoxCollider or Rigidbody joined a node of the running scene (others
                                    // are let be); a scene is mirrored by adding its components in tree order
    void remove(Component& component);            // one is about to be destroyed
    void clear();                                 // the scene goes: everything leaves the world
    void set_mover(const Node& node, bool mover); // moved by sweeps: its boxes hold no other mover
    void sync(Scene& scene); // settings, activity and poses from the running scene (takes its moved log)
    // Then dynamic bodies write their poses back to the scene's nodes; the next sync looks again only at
    // what hangs below them (the moves it made itself are its own) and at whatever else moved meanwhile.
    void step(Scene& scene, int steps, double step_seconds);
    void take_rearms(std::vector<std::uint64_t>& nodes); // active nodes whose colliders asked to rearm
    // Moves on whenever an object enters, leaves or moves in the Bullet world (a sync, a step that moved a
    // body): while it stands still, the contacts below are what they were.
    std::uint64_t revision() const;

    // --- contacts at the poses of the last sync or step, appended to found once per pair of nodes
    void trigger_overlaps(std::vector<Found>& found, SeenPairs& seen); // exact box overlaps, touching too
    void touching_solids(std::vector<Found>& found, SeenPairs& seen);  // solids touching a dynamic body

    // --- rays and moves
    // The nearest enabled collider on an active node along a unit ray (poses as of the last sync).
    // With solids_only, triggers, dynamic bodies and movers let the ray through.
    std::optional<RayHit> ray(glm::vec3 origin, glm::vec3 direction, float max_distance,
                              bool solids_only = false);
    // Moves the node's solid boxes from where the node is now toward target, sliding along the static
    // solids in the way; returns the position it reaches and appends the solids that held it.
    glm::vec3 sweep(Node& node, glm::vec3 target, std::vector<Handle<Node>>& held_by);
    // The node's solid boxes, grown by margin, overlap the other's solid boxes (at the nodes' poses now).
    bool solids_near(const Node& node, const Node& other, float margin) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace yearling
