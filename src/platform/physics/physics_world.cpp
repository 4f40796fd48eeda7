#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/box_collider.hpp"
#include "platform/devices/camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/core/scene.hpp"

namespace yearling {

namespace {

constexpr float kMinHalfExtent = 1e-4f; // Bullet's box maths wants some thickness
constexpr float kDefaultMass = 1.0f;
constexpr double kStepSlack = 1e-9; // 1/60 s frames must give one step each, not one short now and then

std::uint64_t key_of(ObjectId id) {
    return (std::uint64_t{id.index} << 32) | id.generation;
}

// Contacts are kept per unordered pair of nodes.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    auto operator<=>(const PairKey&) const = default;
};

PairKey pair_key(ObjectId a, ObjectId b) {
    const std::uint64_t x = key_of(a), y = key_of(b);
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

struct PairHash {
    std::size_t operator()(const PairKey& key) const {
        return std::hash<std::uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
    }
};

btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
glm::quat to_glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// NaN settings compare equal to themselves, so that they are rebuilt (and complained about) once.
bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool same(glm::vec3 a, glm::vec3 b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
    bool usable() const { return finite(position) && finite(rotation) && finite(scale); }
};

Pose pose_of(const Node& node) {
    return {node.position(), glm::normalize(node.rotation()), node.lossy_scale()};
}

btTransform transform_of(const Pose& pose, glm::vec3 offset) {
    return btTransform(to_bt(pose.rotation), to_bt(pose.position + pose.rotation * offset));
}

glm::vec3 half_extents(glm::vec3 size, glm::vec3 scale) {
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalfExtent));
}

// What a Bullet object stands for; its user pointer.
struct Owner {
    Handle<Node> node;
    ObjectId node_id;
    bool trigger = false;
    bool dynamic = false;
};

// One BoxCollider, with the settings its Bullet shape was built from.
struct Box {
    Handle<BoxCollider> collider;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool enabled = true;
    bool trigger = false;
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btCollisionObject> object; // triggers, and solids of a node without a simulated body
    bool in_world = false;
};

// One node with colliders or a Rigidbody.
struct Entry {
    Handle<Node> node;
    Handle<Rigidbody> rigidbody;
    std::vector<Box> boxes;
    bool kinematic = false;
    bool gravity = true;
    float mass = kDefaultMass;
    glm::vec3 scale{1.0f};
    bool built = false;
    bool in_world = false;
    bool complained = false; // about a pose or size that cannot be simulated
    bool rested = false;     // a sleeping body's last pose was written back
    Owner solid;
    Owner sensor;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Pose last; // the pose Bullet last had from the node, or gave it
};

// Trigger contacts are told both ways; collisions only on enter.
enum class Kind { Trigger, Collision };

struct Contact {
    Handle<Node> first;
    Handle<Node> second;
    bool held = false; // begun by begin_contact: stays until end_contact or a side drops out
    bool seen = false; // the boxes overlapped at the last phase
    // Which sides heard the enter: only they hear the exit (a hook may end a contact half told).
    bool told_first = false;
    bool told_second = false;
};

struct Book {
    std::map<PairKey, Contact> open;
    std::set<PairKey> quiet; // ended by end_contact while still overlapping: no enter until they part
};

struct Found {
    PairKey key;
    Handle<Node> first;
    Handle<Node> second;
};

enum class Hook { TriggerEnter, TriggerExit, CollisionEnter };

struct Event {
    Hook hook;
    PairKey key;
    Handle<Node> first;
    Handle<Node> second;
    bool to_first = true;
    bool to_second = true;
};

// Collects whatever a trigger box overlaps.
class Probe final : public btCollisionWorld::ContactResultCallback {
public:
    Probe(const btCollisionObject& self, std::vector<const Owner*>& found) : self_(&self), found_(&found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self_; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0.0f) return 0.0f;
        const btCollisionObject* other =
            a->getCollisionObject() == self_ ? b->getCollisionObject() : a->getCollisionObject();
        found_->push_back(static_cast<const Owner*>(other->getUserPointer()));
        return 0.0f;
    }

private:
    const btCollisionObject* self_;
    std::vector<const Owner*>* found_;
};

bool has_enabled_collider(const Node& node) {
    for (const auto& component : node.components())
        if (auto* box = dynamic_cast<const BoxCollider*>(component.get()); box && box->enabled) return true;
    return false;
}

bool is_within(const Node& node, const Node& top) {
    for (const Node* at = &node; at; at = at->parent())
        if (at == &top) return true;
    return false;
}

// Distance along a unit ray to an oriented box, or nullopt when it misses or holds the origin.
std::optional<float> ray_box(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, glm::quat rotation,
                             glm::vec3 half) {
    const glm::quat inverse = glm::conjugate(rotation);
    const glm::vec3 from = inverse * (origin - center);
    const glm::vec3 along = inverse * direction;
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-12f) {
            if (std::abs(from[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - from[axis]) / along[axis];
        float t1 = (half[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    if (near < 0.0f) return std::nullopt;
    return near;
}

} // namespace

struct PhysicsWorld::State {
    explicit State(Engine& owner_engine)
        : engine(owner_engine), dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Trigger probes between boxes use the exact box-box test the dynamics use, not GJK/EPA: that one
        // rounds corners by the collision margin and costs several times more.
        dispatcher.registerClosestPointsCreateFunc(
            BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
            configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
        // Moved objects have their bounds refreshed one by one.
        world.setForceUpdateAllAabbs(false);
    }
    ~State() { drop_all(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    std::vector<std::unique_ptr<Entry>> entries; // tree order
    bool scanned = false;
    std::uint64_t scanned_version = 0;
    double pending_seconds = 0.0;
    bool wake_bodies = false;

    Book triggers;
    Book collisions;
    std::unordered_map<std::uint64_t, int> pairs_per_node; // open and quiet pairs, to skip nodes without any

    // --- the mirror of the scene
    void ensure_scanned();
    void rescan();
    void drop_all();
    void sync(Entry& entry);
    void build(Entry& entry, const Pose& pose);
    void unbuild(Entry& entry);
    void put_in(Entry& entry);
    void take_out(Entry& entry);
    void move(Entry& entry, const Pose& pose);
    void write_back();
    bool settings_changed(const Entry& entry, glm::vec3 scale) const;

    // --- contacts
    void probe_triggers(std::vector<Found>& found, std::unordered_set<PairKey, PairHash>& seen);
    void touching_solids(std::vector<Found>& found, std::unordered_set<PairKey, PairHash>& seen);
    void update_book(Kind kind, const std::vector<Found>& found,
                     const std::unordered_set<PairKey, PairHash>& seen, std::vector<Event>& events);
    bool still_held(const Contact& contact) const;
    void rearm();
    void open_pair(Book& book, PairKey key, Contact contact);
    void close_pair(Book& book, std::map<PairKey, Contact>::iterator it);
    void quiet_pair(Book& book, PairKey key);
    void unquiet_pair(Book& book, std::set<PairKey>::iterator it);
    void count(PairKey key, int by);
    void deliver(const Event& event);
};

// --- the mirror of the scene

void PhysicsWorld::State::ensure_scanned() {
    if (!scanned || scanned_version != engine.structure_version()) rescan();
}

void PhysicsWorld::State::rescan() {
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> old;
    for (auto& entry : entries)
        old.emplace(key_of(entry->node.id()), std::move(entry));
    entries.clear();

    auto visit = [&](auto& self, Node& node) -> void {
        std::vector<BoxCollider*> colliders;
        Rigidbody* rigidbody = nullptr;
        for (const auto& component : node.components()) {
            if (auto* box = dynamic_cast<BoxCollider*>(component.get())) {
                colliders.push_back(box);
            } else if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && !rigidbody) {
                rigidbody = body;
            }
        }
        if (!colliders.empty() || rigidbody) {
            auto it = old.find(key_of(node.id()));
            bool kept = it != old.end() &&
                        it->second->rigidbody.id() == (rigidbody ? rigidbody->id() : ObjectId{}) &&
                        it->second->boxes.size() == colliders.size();
            for (std::size_t i = 0; kept && i < colliders.size(); ++i)
                kept = it->second->boxes[i].collider.id() == colliders[i]->id();
            if (kept) {
                entries.push_back(std::move(it->second));
                old.erase(it);
            } else {
                auto entry = std::make_unique<Entry>();
                entry->node = node;
                entry->rigidbody = rigidbody;
                for (BoxCollider* collider : colliders) {
                    Box& box = entry->boxes.emplace_back();
                    box.collider = collider;
                }
                entry->solid = Owner{node, node.id(), false, false};
                entry->sensor = Owner{node, node.id(), true, false};
                entries.push_back(std::move(entry));
            }
        }
        for (const auto& child : node.children())
            self(self, *child);
    };
    for (const auto& top : engine.scene().root().children())
        visit(visit, *top);
    for (auto& [key, entry] : old)
        unbuild(*entry);
    scanned = true;
    scanned_version = engine.structure_version();
}

void PhysicsWorld::State::drop_all() {
    for (auto& entry : entries)
        unbuild(*entry);
    entries.clear();
    scanned = false;
    pending_seconds = 0.0;
    triggers = {};
    collisions = {};
    pairs_per_node.clear();
}

bool PhysicsWorld::State::settings_changed(const Entry& entry, glm::vec3 scale) const {
    if (!entry.built || !same(entry.scale, scale)) return true;
    if (const Rigidbody* rigidbody = entry.rigidbody.get()) {
        if (rigidbody->isKinematic != entry.kinematic || rigidbody->useGravity != entry.gravity ||
            !same(rigidbody->mass, entry.mass))
            return true;
    } else if (entry.rigidbody.is_set()) {
        return true;
    }
    for (const Box& box : entry.boxes) {
        const BoxCollider* collider = box.collider.get();
        if (!collider) return true;
        if (!same(collider->center, box.center) || !same(collider->size, box.size) ||
            collider->enabled != box.enabled || collider->isTrigger != box.trigger)
            return true;
    }
    return false;
}

void PhysicsWorld::State::sync(Entry& entry) {
    Node* node = entry.node.get();
    if (!node || !node->active_in_hierarchy()) {
        take_out(entry);
        return;
    }
    const Pose pose = pose_of(*node);
    if (settings_changed(entry, pose.scale)) {
        // Keep a dynamic body's motion through a rebuild (a collider switched on, a mass changed).
        btVector3 linear(0.0f, 0.0f, 0.0f), angular(0.0f, 0.0f, 0.0f);
        const bool was_moving = entry.body && entry.solid.dynamic;
        if (was_moving) {
            linear = entry.body->getLinearVelocity();
            angular = entry.body->getAngularVelocity();
        }
        unbuild(entry);
        bool usable = pose.usable();
        for (const Box& box : entry.boxes)
            if (const BoxCollider* c = box.collider.get(); c && (!finite(c->center) || !finite(c->size)))
                usable = false;
        if (!usable) {
            if (!entry.complained)
                engine.log().write("physics: " + node->path() +
                                   " has a pose or collider size that is not a number");
            entry.complained = true;
            return;
        }
        entry.complained = false;
        build(entry, pose);
        if (was_moving && entry.body && entry.solid.dynamic) {
            entry.body->setLinearVelocity(linear);
            entry.body->setAngularVelocity(angular);
        }
        put_in(entry);
        return;
    }
    if (!pose.usable()) {
        take_out(entry);
        return;
    }
    put_in(entry);
    if (pose != entry.last) move(entry, pose);
}

void PhysicsWorld::State::build(Entry& entry, const Pose& pose) {
    entry.scale = pose.scale;
    entry.last = pose;
    bool any_solid = false;
    for (Box& box : entry.boxes) {
        const BoxCollider& collider = *box.collider.get();
        box.center = collider.center;
        box.size = collider.size;
        box.enabled = collider.enabled;
        box.trigger = collider.isTrigger;
        if (box.enabled) {
            box.shape = std::make_unique<btBoxShape>(to_bt(half_extents(box.size, pose.scale)));
            any_solid = any_solid || !box.trigger;
        }
    }
    const Rigidbody* rigidbody = entry.rigidbody.get();
    if (rigidbody) {
        entry.kinematic = rigidbody->isKinematic;
        entry.gravity = rigidbody->useGravity;
        entry.mass = rigidbody->mass;
    }
    entry.solid.dynamic = false;
    if (rigidbody && any_solid) {
        entry.compound = std::make_unique<btCompoundShape>(false);
        for (Box& box : entry.boxes)
            if (box.shape && !box.trigger)
                entry.compound->addChildShape(
                    btTransform(btQuaternion::getIdentity(), to_bt(box.center * pose.scale)),
                    box.shape.get());
        float mass = 0.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!entry.kinematic) {
            mass = entry.mass;
            if (!std::isfinite(mass) || mass <= 0.0f) {
                engine.log().write(
                    fmt::format("physics: {} has a Rigidbody mass of {}; it needs a positive number, "
                                "so 1 is used",
                                entry.node.get()->path(), mass));
                mass = kDefaultMass;
            }
            entry.compound->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.compound.get(), inertia);
        info.m_startWorldTransform = transform_of(pose, glm::vec3(0.0f));
        entry.body = std::make_unique<btRigidBody>(info);
        if (entry.kinematic) {
            entry.body->setCollisionFlags(entry.body->getCollisionFlags() |
                                          btCollisionObject::CF_KINEMATIC_OBJECT);
            entry.body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            entry.solid.dynamic = true;
        }
        if (!entry.gravity) {
            entry.body->setFlags(entry.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            entry.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        entry.body->setUserPointer(&entry.solid);
    }
    for (Box& box : entry.boxes) {
        if (!box.shape || (entry.body && !box.trigger)) continue;
        box.object = std::make_unique<btCollisionObject>();
        box.object->setCollisionShape(box.shape.get());
        box.object->setWorldTransform(transform_of(pose, box.center * pose.scale));
        if (box.trigger) {
            box.object->setCollisionFlags(box.object->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
            box.object->setUserPointer(&entry.sensor);
        } else {
            box.object->setUserPointer(&entry.solid);
        }
    }
    entry.built = true;
}

void PhysicsWorld::State::unbuild(Entry& entry) {
    take_out(entry);
    entry.body.reset();
    entry.compound.reset();
    for (Box& box : entry.boxes) {
        box.object.reset();
        box.shape.reset();
    }
    entry.solid.dynamic = false;
    entry.built = false;
}

void PhysicsWorld::State::put_in(Entry& entry) {
    if (entry.in_world || !entry.built) return;
    if (entry.body) {
        world.addRigidBody(entry.body.get());
        if (entry.solid.dynamic) entry.body->activate(true);
        entry.rested = false;
    }
    for (Box& box : entry.boxes) {
        if (!box.object) continue;
        // Triggers make no broadphase pairs (they are probed instead); bare solids are static.
        if (box.trigger) {
            world.addCollisionObject(box.object.get(), btBroadphaseProxy::SensorTrigger, 0);
        } else {
            world.addCollisionObject(box.object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        box.in_world = true;
    }
    entry.in_world = true;
}

void PhysicsWorld::State::take_out(Entry& entry) {
    if (!entry.in_world) return;
    if (entry.body) world.removeRigidBody(entry.body.get());
    for (Box& box : entry.boxes) {
        if (!box.in_world) continue;
        world.removeCollisionObject(box.object.get());
        box.in_world = false;
        if (!box.trigger) wake_bodies = true; // something may rest on it
    }
    if (entry.body) wake_bodies = true;
    entry.in_world = false;
}

void PhysicsWorld::State::move(Entry& entry, const Pose& pose) {
    entry.last = pose;
    if (entry.body) {
        const btTransform at = transform_of(pose, glm::vec3(0.0f));
        entry.body->setWorldTransform(at);
        if (entry.solid.dynamic) {
            // The game put a dynamic body somewhere: it goes there, keeping its speed.
            entry.body->setInterpolationWorldTransform(at);
            entry.body->activate(true);
            entry.rested = false;
        }
        if (entry.in_world) world.updateSingleAabb(entry.body.get());
    }
    for (Box& box : entry.boxes) {
        if (!box.object) continue;
        box.object->setWorldTransform(transform_of(pose, box.center * pose.scale));
        if (box.in_world) world.updateSingleAabb(box.object.get());
        if (!box.trigger) wake_bodies = true;
    }
}

void PhysicsWorld::State::write_back() {
    for (auto& entry : entries) {
        if (!entry->in_world || !entry->body || !entry->solid.dynamic) continue;
        // A body that fell asleep moved in the step it did: write that once, then leave it be.
        const bool asleep = !entry->body->isActive();
        if (asleep && entry->rested) continue;
        entry->rested = asleep;
        Node* node = entry->node.get();
        if (!node) continue;
        const btTransform& at = entry->body->getWorldTransform();
        node->set_position(to_glm(at.getOrigin()));
        node->set_rotation(glm::normalize(to_glm(at.getRotation())));
        // What the node reads back is what a later teleport is told apart from.
        entry->last = pose_of(*node);
        for (Box& box : entry->boxes) {
            if (!box.in_world) continue;
            box.object->setWorldTransform(transform_of(entry->last, box.center * entry->scale));
            world.updateSingleAabb(box.object.get());
        }
    }
}

// --- contacts

void PhysicsWorld::State::probe_triggers(std::vector<Found>& found,
                                         std::unordered_set<PairKey, PairHash>& seen) {
    std::vector<const Owner*> hits;
    for (auto& entry : entries) {
        if (!entry->in_world) continue;
        for (Box& box : entry->boxes) {
            if (!box.in_world || !box.trigger) continue;
            hits.clear();
            Probe probe(*box.object, hits);
            world.contactTest(box.object.get(), probe);
            for (const Owner* other : hits) {
                if (other->node_id == entry->sensor.node_id) continue;
                const PairKey key = pair_key(entry->sensor.node_id, other->node_id);
                if (seen.insert(key).second) found.push_back({key, entry->node, other->node});
            }
        }
    }
}

void PhysicsWorld::State::touching_solids(std::vector<Found>& found,
                                          std::unordered_set<PairKey, PairHash>& seen) {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const auto* a = static_cast<const Owner*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<const Owner*>(manifold->getBody1()->getUserPointer());
        if (a->trigger || b->trigger || (!a->dynamic && !b->dynamic) || a->node_id == b->node_id) continue;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
        if (!touching) continue;
        const PairKey key = pair_key(a->node_id, b->node_id);
        if (seen.insert(key).second) found.push_back({key, a->node, b->node});
    }
}

bool PhysicsWorld::State::still_held(const Contact& contact) const {
    const Node* a = contact.first.get();
    const Node* b = contact.second.get();
    return a && b && a->active_in_hierarchy() && b->active_in_hierarchy() && has_enabled_collider(*a) &&
           has_enabled_collider(*b);
}

void PhysicsWorld::State::rearm() {
    std::vector<std::uint64_t> nodes;
    for (auto& entry : entries) {
        bool asked = false;
        for (Box& box : entry->boxes) {
            BoxCollider* collider = box.collider.get();
            // Taken either way: a request on a disabled or hidden collider is not kept for later.
            if (collider && collider->take_rearm() && collider->enabled) asked = true;
        }
        const Node* node = entry->node.get();
        if (asked && node && node->active_in_hierarchy()) nodes.push_back(key_of(node->id()));
    }
    for (std::uint64_t node : nodes) {
        if (!pairs_per_node.contains(node)) continue;
        std::vector<std::pair<PairKey, Contact>> ended;
        for (auto it = triggers.open.begin(); it != triggers.open.end();) {
            if (it->first.low != node && it->first.high != node) {
                ++it;
                continue;
            }
            ended.emplace_back(*it);
            close_pair(triggers, it++);
        }
        for (const auto& [key, contact] : ended)
            deliver({Hook::TriggerExit, key, contact.first, contact.second, contact.told_first,
                     contact.told_second});
        for (const auto& [key, contact] : ended) {
            // An exit hook may have ended a side (or begun the pair again itself).
            if (triggers.open.contains(key) || !still_held(contact)) continue;
            open_pair(triggers, key, Contact{contact.first, contact.second, contact.held, contact.seen});
            deliver({Hook::TriggerEnter, key, contact.first, contact.second});
        }
    }
}

void PhysicsWorld::State::count(PairKey key, int by) {
    for (std::uint64_t node : {key.low, key.high}) {
        int& n = pairs_per_node[node];
        n += by;
        if (n <= 0) pairs_per_node.erase(node);
    }
}

void PhysicsWorld::State::open_pair(Book& book, PairKey key, Contact contact) {
    if (book.open.emplace(key, std::move(contact)).second) count(key, 1);
}

void PhysicsWorld::State::close_pair(Book& book, std::map<PairKey, Contact>::iterator it) {
    count(it->first, -1);
    book.open.erase(it);
}

void PhysicsWorld::State::quiet_pair(Book& book, PairKey key) {
    if (book.quiet.insert(key).second) count(key, 1);
}

void PhysicsWorld::State::unquiet_pair(Book& book, std::set<PairKey>::iterator it) {
    count(*it, -1);
    book.quiet.erase(it);
}

void PhysicsWorld::State::update_book(Kind kind, const std::vector<Found>& found,
                                      const std::unordered_set<PairKey, PairHash>& seen,
                                      std::vector<Event>& events) {
    Book& book = kind == Kind::Trigger ? triggers : collisions;
    for (auto it = book.open.begin(); it != book.open.end();) {
        Contact& contact = it->second;
        contact.seen = seen.contains(it->first);
        if (contact.seen || (contact.held && still_held(contact))) {
            ++it;
            continue;
        }
        if (kind == Kind::Trigger)
            events.push_back({Hook::TriggerExit, it->first, contact.first, contact.second, contact.told_first,
                              contact.told_second});
        close_pair(book, it++);
    }
    for (auto it = book.quiet.begin(); it != book.quiet.end();) {
        if (seen.contains(*it)) {
            ++it;
        } else {
            unquiet_pair(book, it++);
        }
    }
    for (const Found& f : found) {
        if (book.open.contains(f.key) || book.quiet.contains(f.key)) continue;
        open_pair(book, f.key, Contact{f.first, f.second, false, true});
        events.push_back(
            {kind == Kind::Trigger ? Hook::TriggerEnter : Hook::CollisionEnter, f.key, f.first, f.second});
    }
}

void PhysicsWorld::State::deliver(const Event& event) {
    Book& book = event.hook == Hook::CollisionEnter ? collisions : triggers;
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? event.to_first : event.to_second)) continue;
        Node* to = (side == 0 ? event.first : event.second).get();
        Node* other = (side == 0 ? event.second : event.first).get();
        if (!to || !other) continue;
        if (event.hook != Hook::TriggerExit) {
            // Each hook may end this very contact (deactivate a side, load a scene): look again each time,
            // and mark the side told before its hook runs, so that an exit from inside it reaches it.
            auto it = book.open.find(event.key);
            if (it == book.open.end()) return;
            (side == 0 ? it->second.told_first : it->second.told_second) = true;
        }
        switch (event.hook) {
        case Hook::TriggerEnter:
            engine.send_trigger_enter(*to, *other);
            break;
        case Hook::TriggerExit:
            engine.send_trigger_exit(*to, *other);
            break;
        case Hook::CollisionEnter:
            engine.send_collision_enter(*to, *other);
            break;
        }
    }
}

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine)
    : state_(std::make_unique<State>(engine)), in_frame_(engine.add_system(*this)) {}

PhysicsWorld::~PhysicsWorld() { in_frame_.reset(); }

void PhysicsWorld::physics_phase(Engine&) {
    State& s = *state_;
    s.ensure_scanned();
    for (auto& entry : s.entries)
        s.sync(*entry);
    // Before the probe, so that a pair first overlapping now hears one enter, not two.
    s.rearm();
    if (s.wake_bodies) {
        for (auto& entry : s.entries)
            if (entry->in_world && entry->body && entry->solid.dynamic) entry->body->activate(true);
        s.wake_bodies = false;
    }

    s.pending_seconds += s.engine.dt();
    if (!std::isfinite(s.pending_seconds)) s.pending_seconds = 0.0;
    const double due = std::floor((s.pending_seconds + kStepSlack) / kStepSeconds);
    int steps = kMaxStepsPerFrame;
    if (due >= kMaxStepsPerFrame) {
        s.pending_seconds = 0.0;
    } else {
        steps = static_cast<int>(due);
        s.pending_seconds = std::max(0.0, s.pending_seconds - steps * kStepSeconds);
    }
    const auto step = static_cast<btScalar>(kStepSeconds);
    for (int i = 0; i < steps; ++i)
        s.world.stepSimulation(step, 0, step);
    if (steps > 0) s.write_back();

    std::vector<Event> events;
    std::vector<Found> found;
    std::unordered_set<PairKey, PairHash> seen;
    s.probe_triggers(found, seen);
    s.update_book(Kind::Trigger, found, seen, events);
    found.clear();
    seen.clear();
    s.touching_solids(found, seen);
    s.update_book(Kind::Collision, found, seen, events);
    for (const Event& event : events)
        s.deliver(event);
}

void PhysicsWorld::scene_unloading(Engine&) {
    state_->drop_all();
}

void PhysicsWorld::scene_loaded(Engine&) {
    state_->scanned = false;
}

void PhysicsWorld::node_deactivating(Node& node) {
    State& s = *state_;
    const std::uint64_t key = key_of(node.id());
    if (!s.pairs_per_node.contains(key)) return;
    // Everything of this node ends now; only nodes staying in play hear the exits.
    std::vector<Handle<Node>> told;
    for (Book* book : {&s.triggers, &s.collisions}) {
        for (auto it = book->open.begin(); it != book->open.end();) {
            if (it->first.low != key && it->first.high != key) {
                ++it;
                continue;
            }
            if (book == &s.triggers) {
                const Contact& contact = it->second;
                const bool node_first = contact.first.id() == node.id();
                if (node_first ? contact.told_second : contact.told_first)
                    told.push_back(node_first ? contact.second : contact.first);
            }
            s.close_pair(*book, it++);
        }
        for (auto it = book->quiet.begin(); it != book->quiet.end();) {
            if (it->low == key || it->high == key) {
                s.unquiet_pair(*book, it++);
            } else {
                ++it;
            }
        }
    }
    const Handle<Node> leaving = node;
    for (const Handle<Node>& other : told) {
        Node* to = other.get();
        Node* from = leaving.get();
        if (!to || !from || is_within(*to, *from)) continue;
        s.engine.send_trigger_exit(*to, *from);
    }
}

void PhysicsWorld::component_destroying(Component& component) {
    // The node loses a box or its body: the next phase rebuilds it and the overlap test ends what ended.
    if (dynamic_cast<BoxCollider*>(&component) || dynamic_cast<Rigidbody*>(&component))
        state_->scanned = false;
}

bool PhysicsWorld::begin_contact(Node& a, Node& b) {
    State& s = *state_;
    const auto* first = a.get_component<BoxCollider>();
    const auto* second = b.get_component<BoxCollider>();
    if (&a == &b || !first || !second || !first->enabled || !second->enabled || !a.active_in_hierarchy() ||
        !b.active_in_hierarchy())
        return false;
    const bool trigger = first->isTrigger || second->isTrigger;
    Book& book = trigger ? s.triggers : s.collisions;
    const PairKey key = pair_key(a.id(), b.id());
    if (auto it = book.quiet.find(key); it != book.quiet.end()) s.unquiet_pair(book, it);
    if (auto it = book.open.find(key); it != book.open.end()) {
        it->second.held = true; // already touching: no second enter
        return true;
    }
    s.open_pair(book, key, Contact{a, b, true, false});
    s.deliver({trigger ? Hook::TriggerEnter : Hook::CollisionEnter, key, a, b});
    return true;
}

bool PhysicsWorld::end_contact(Node& a, Node& b) {
    State& s = *state_;
    const PairKey key = pair_key(a.id(), b.id());
    for (Book* book : {&s.triggers, &s.collisions}) {
        auto it = book->open.find(key);
        if (it == book->open.end()) continue;
        const Contact contact = it->second;
        s.close_pair(*book, it);
        if (contact.seen) s.quiet_pair(*book, key);
        if (book == &s.triggers)
            s.deliver({Hook::TriggerExit, key, contact.first, contact.second, contact.told_first,
                       contact.told_second});
        return true;
    }
    return false;
}

bool PhysicsWorld::in_contact(const Node& a, const Node& b) const {
    const PairKey key = pair_key(a.id(), b.id());
    return state_->triggers.open.contains(key) || state_->collisions.open.contains(key);
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance) {
    State& s = *state_;
    const float length = glm::length(direction);
    if (!finite(origin) || !std::isfinite(length) || length <= 0.0f || std::isnan(max_distance) ||
        max_distance < 0.0f)
        return std::nullopt;
    direction /= length;
    s.ensure_scanned();
    std::optional<RayHit> best;
    for (auto& entry : s.entries) {
        Node* node = entry->node.get();
        if (!node || !node->active_in_hierarchy()) continue;
        const Pose pose = pose_of(*node);
        if (!pose.usable()) continue;
        for (const Box& box : entry->boxes) {
            const BoxCollider* collider = box.collider.get();
            if (!collider || !collider->enabled || !finite(collider->center) || !finite(collider->size))
                continue;
            const auto distance =
                ray_box(origin, direction, pose.position + pose.rotation * (collider->center * pose.scale),
                        pose.rotation, half_extents(collider->size, pose.scale));
            if (!distance || *distance > max_distance || (best && *distance >= best->distance)) continue;
            best = RayHit{node, origin + direction * *distance, *distance};
        }
    }
    return best;
}

std::optional<RayHit> PhysicsWorld::pointer_raycast(glm::vec2 canvas) {
    const Camera* camera = main_camera(state_->engine.scene());
    if (!camera) return std::nullopt;
    const auto ray = canvas_ray(*camera, canvas);
    if (!ray) return std::nullopt;
    const float far = std::isfinite(camera->farClip) && camera->farClip > 0.0f
                          ? camera->farClip
                          : std::numeric_limits<float>::infinity();
    return raycast(ray->origin, ray->direction, far);
}

} // namespace yearling
