#include "platform/physics/bullet_mirror.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/box_math.hpp"
#include "platform/physics/seen_pairs.hpp"

namespace yearling {

namespace {

constexpr float kMinHalfExtent = 1e-4f; // Bullet's box maths wants some thickness
constexpr float kDefaultMass = 1.0f;
constexpr float kSweepTolerance = 1e-4f; // boxes resting face to face within this do not hold a move
constexpr float kSweepSkin = 1e-3f;      // a held move stops this short of the solid
constexpr int kSweepSlides = 4;
constexpr int kSolverBatchBodies = 1 << 16;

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

OrientedBox box_at(const Pose& pose, glm::vec3 center, glm::vec3 size) {
    return {pose.position + pose.rotation * (center * pose.scale), pose.rotation,
            half_extents(size, pose.scale)};
}

bool same_local(const Transform& a, const Transform& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

bool is_within(const Node& node, const Node& top) {
    for (const Node* at = &node; at; at = at->parent())
        if (at == &top) return true;
    return false;
}

struct Entry;
struct Box;

// What a Bullet object stands for; its user pointer.
struct Owner {
    Entry* entry = nullptr;
    Box* box = nullptr; // the one box of a bare object; none for a body's compound of boxes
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
    Owner owner;
    bool in_world = false;
};

// One node's place in the parent chain, as it stood when the pose was last read.
struct Link {
    const Node* node;
    Transform local;
};

// One node with colliders or a Rigidbody. What every step reads (the write-back, the contacts' look-ups)
// comes first, side by side: a thousand bodies' entries are more than the caches hold.
struct Entry {
    Handle<Node> node;
    ObjectId node_id;
    Owner solid;
    bool in_world = false;
    bool rested = false;    // a sleeping body's last pose was written back
    float radius = 0.0f;    // a body's reach from its centre
    std::vector<Box> boxes; // before the body and its compound, which use their shapes
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    glm::vec3 scale{1.0f};
    Pose last;               // the pose Bullet last had from the node, or gave it
    std::vector<Link> chain; // the node and its parents when `last` was read
    Handle<Rigidbody> rigidbody;
    bool kinematic = false;
    bool gravity = true;
    float mass = kDefaultMass;
    bool built = false;
    bool complained = false; // about a pose or size that cannot be simulated
    bool dead = false;       // to be dropped from the list
    std::uint64_t order = 0; // tree order at a scan; later ones after
    bool awake = false;      // in play at the last full sync (in State::awake)
    bool written = false;    // a setting was written since the last sync (in State::written)
    std::uint64_t pass = 0;  // the last partial sync that looked at it

    bool dynamic() const { return solid.dynamic; }
};

void remember_chain(Entry& entry, const Node& node) {
    entry.chain.clear();
    for (const Node* at = &node; at; at = at->parent())
        entry.chain.push_back({at, at->local()});
}

// True when neither the node nor a parent moved or changed parents since the chain was kept.
bool chain_holds(const Entry& entry, const Node& node) {
    std::size_t i = 0;
    for (const Node* at = &node; at; at = at->parent(), ++i)
        if (i >= entry.chain.size() || entry.chain[i].node != at ||
            !same_local(entry.chain[i].local, at->local()))
            return false;
    return i == entry.chain.size();
}

// The boxes an object stands for, at the pose of the last sync.
template <class Visit> void each_box_of(const Owner& owner, Visit&& visit) {
    const Entry& entry = *owner.entry;
    if (owner.box) {
        visit(*owner.box, box_at(entry.last, owner.box->center, owner.box->size));
        return;
    }
    for (const Box& box : entry.boxes)
        if (box.shape && !box.trigger) visit(box, box_at(entry.last, box.center, box.size));
}

template <class Call> class AabbQuery final : public btBroadphaseAabbCallback {
public:
    explicit AabbQuery(Call& call) : call_(&call) {}
    bool process(const btBroadphaseProxy* proxy) override {
        (*call_)(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    Call* call_;
};

template <class Call>
void query_aabb(btBroadphaseInterface& broadphase, const btVector3& low, const btVector3& high, Call&& call) {
    AabbQuery<std::remove_reference_t<Call>> query(call);
    broadphase.aabbTest(low, high, query);
}

template <class Call> class RayQuery final : public btBroadphaseRayCallback {
public:
    RayQuery(Call& call, const btVector3& direction, btScalar length) : call_(&call) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[static_cast<unsigned>(i)] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        (*call_)(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    Call* call_;
};

} // namespace

struct BulletMirror::State final : SettingsWatch {
    explicit State(Log& owner_log)
        : log(owner_log), dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Moved objects have their bounds refreshed one by one.
        world.setForceUpdateAllAabbs(false);
        // All islands in one solver call: the same results, without the set-up of a call per few islands
        // (a field of boxes resting apart is hundreds of islands).
        world.getSolverInfo().m_minimumSolverBatchSize = kSolverBatchBodies;
        gDeactivationTime = kRestBeforeSleep;
    }
    ~State() { clear(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Log& log;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    std::vector<std::unique_ptr<Entry>> entries; // tree order, then the order they joined
    std::unordered_map<std::uint64_t, Entry*> by_node;
    bool has_dead = false;
    // The entries found in play at the last full sync, in the order of `entries`: while no node's activity
    // changed and no entry came or went, the rest are still out of play and out of the world, and a sync
    // walks only these.
    std::vector<Entry*> awake;
    bool awake_stale = true;
    std::uint64_t awake_epoch = 0;
    // Entries whose collider or body settings were written since the last sync, each once.
    std::vector<Entry*> written;
    std::vector<Node*> moved_nodes; // scratch: the scene's log of moved nodes
    // Nodes for the next sync to look at besides the scene's log: those moved between a sync and the
    // write-back, and the children of nodes the write-back moved.
    std::vector<Handle<Node>> carried;
    std::vector<Found> candidates; // scratch: the pairs a look-up of contacts found, before their seen check
    std::uint64_t pass = 0;        // partial syncs so far
    std::uint64_t next_order = 0;
    std::unordered_set<std::uint64_t> movers; // nodes moved by sweeps
    // Dynamic bodies keep the bounds Bullet gave them at the start of the last step: how far any moved since.
    float stale_reach = 0.0f;
    std::uint64_t revision = 0; // see BulletMirror::revision

    void settings_written(const Component& component) override;
    Entry& entry_for(Node& node);
    void clear();
    void sync_changed();
    bool settings_changed(const Entry& entry, glm::vec3 scale) const;
    bool sync(Entry& entry); // false: out of play (a node that is gone or not active)
    void build(Entry& entry, const Pose& pose);
    void unbuild(Entry& entry);
    void put_in(Entry& entry);
    void take_out(Entry& entry);
    void move(Entry& entry, const Pose& pose);
    void write_back(double step_seconds);
    void wake_near(const btCollisionObject& object);
    void drop(Entry& entry);
};

Entry& BulletMirror::State::entry_for(Node& node) {
    const std::uint64_t key = node_key(node.id());
    if (auto it = by_node.find(key); it != by_node.end()) return *it->second;
    auto& entry = entries.emplace_back(std::make_unique<Entry>());
    entry->node = node;
    entry->node_id = node.id();
    entry->order = next_order++;
    entry->solid = Owner{entry.get(), nullptr, false, false};
    by_node.emplace(key, entry.get());
    awake_stale = true;
    return *entry;
}

void BulletMirror::State::settings_written(const Component& component) {
    auto it = by_node.find(node_key(component.node().id()));
    if (it == by_node.end() || it->second->written) return;
    it->second->written = true;
    written.push_back(it->second);
}

void BulletMirror::State::clear() {
    for (auto& entry : entries) {
        unbuild(*entry);
        for (Box& box : entry->boxes)
            if (BoxCollider* collider = box.collider.get(); collider && collider->watch_ == this)
                collider->watch_ = nullptr;
        if (Rigidbody* body = entry->rigidbody.get(); body && body->watch_ == this) body->watch_ = nullptr;
    }
    entries.clear();
    by_node.clear();
    movers.clear();
    has_dead = false;
    awake.clear();
    awake_stale = true;
    written.clear();
    carried.clear();
    ++revision;
}

void BulletMirror::State::drop(Entry& entry) {
    unbuild(entry);
    by_node.erase(node_key(entry.node_id));
    entry.dead = true;
    has_dead = true;
}

bool BulletMirror::State::settings_changed(const Entry& entry, glm::vec3 scale) const {
    if (!entry.built || !same(entry.scale, scale)) return true;
    if (const Rigidbody* rigidbody = entry.rigidbody.get()) {
        if (rigidbody->is_kinematic() != entry.kinematic || rigidbody->use_gravity() != entry.gravity ||
            !same(rigidbody->mass(), entry.mass))
            return true;
    } else if (entry.rigidbody.is_set()) {
        return true;
    }
    for (const Box& box : entry.boxes) {
        const BoxCollider* collider = box.collider.get();
        if (!collider) return true;
        if (!same(collider->center(), box.center) || !same(collider->size(), box.size) ||
            collider->enabled() != box.enabled || collider->is_trigger() != box.trigger)
            return true;
    }
    return false;
}

bool BulletMirror::State::sync(Entry& entry) {
    Node* node = entry.node.get();
    if (!node) {
        drop(entry);
        return false;
    }
    if (!node->active_in_hierarchy()) {
        take_out(entry);
        return false;
    }
    const bool moved = !chain_holds(entry, *node);
    const Pose pose = moved ? pose_of(*node) : entry.last;
    if (settings_changed(entry, pose.scale)) {
        ++revision; // even when it stays out of the world (an unusable pose): a contact held by hand may end
        // Keep a dynamic body's motion through a rebuild (a collider switched on, a mass changed).
        btVector3 linear(0.0f, 0.0f, 0.0f), angular(0.0f, 0.0f, 0.0f);
        const bool was_moving = entry.body && entry.dynamic();
        if (was_moving) {
            linear = entry.body->getLinearVelocity();
            angular = entry.body->getAngularVelocity();
        }
        unbuild(entry);
        // Boxes whose colliders are gone leave; a node left with nothing leaves the mirror.
        std::erase_if(entry.boxes, [](const Box& box) { return !box.collider.get(); });
        if (entry.rigidbody.is_set() && !entry.rigidbody.get()) entry.rigidbody = {};
        if (entry.boxes.empty() && !entry.rigidbody.is_set()) {
            drop(entry);
            return false;
        }
        remember_chain(entry, *node);
        bool usable = pose.usable();
        for (const Box& box : entry.boxes)
            if (const BoxCollider* c = box.collider.get(); !finite(c->center()) || !finite(c->size()))
                usable = false;
        if (!usable) {
            if (!entry.complained)
                log.write("physics: " + node->path() + " has a pose or collider size that is not a number");
            entry.complained = true;
            entry.last = pose;
            return true;
        }
        entry.complained = false;
        build(entry, pose);
        if (was_moving && entry.body && entry.dynamic()) {
            entry.body->setLinearVelocity(linear);
            entry.body->setAngularVelocity(angular);
        }
        put_in(entry);
        return true;
    }
    if (moved) remember_chain(entry, *node);
    if (!pose.usable()) {
        take_out(entry);
        entry.last = pose;
        return true;
    }
    put_in(entry);
    if (moved && pose != entry.last) move(entry, pose);
    return true;
}

void BulletMirror::State::build(Entry& entry, const Pose& pose) {
    entry.scale = pose.scale;
    entry.last = pose;
    bool any_solid = false;
    int solids = 0;
    for (Box& box : entry.boxes) {
        const BoxCollider& collider = *box.collider.get();
        box.center = collider.center();
        box.size = collider.size();
        box.enabled = collider.enabled();
        box.trigger = collider.is_trigger();
        if (box.enabled) {
            box.shape = std::make_unique<btBoxShape>(to_bt(half_extents(box.size, pose.scale)));
            any_solid = any_solid || !box.trigger;
            if (!box.trigger) ++solids;
        }
    }
    const Rigidbody* rigidbody = entry.rigidbody.get();
    if (rigidbody) {
        entry.kinematic = rigidbody->is_kinematic();
        entry.gravity = rigidbody->use_gravity();
        entry.mass = rigidbody->mass();
    }
    entry.solid.dynamic = false;
    if (rigidbody && any_solid) {
        // One box on the body's centre is its own shape; anything else is a compound of boxes.
        btCollisionShape* shape = nullptr;
        for (Box& box : entry.boxes)
            if (solids == 1 && box.shape && !box.trigger && box.center == glm::vec3(0.0f))
                shape = box.shape.get();
        if (!shape) {
            entry.compound = std::make_unique<btCompoundShape>(false);
            for (Box& box : entry.boxes)
                if (box.shape && !box.trigger)
                    entry.compound->addChildShape(
                        btTransform(btQuaternion::getIdentity(), to_bt(box.center * pose.scale)),
                        box.shape.get());
            shape = entry.compound.get();
        }
        entry.radius = 0.0f;
        for (const Box& box : entry.boxes)
            if (box.shape && !box.trigger)
                entry.radius = std::max(entry.radius, glm::length(box.center * pose.scale) +
                                                          glm::length(half_extents(box.size, pose.scale)));
        float mass = 0.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!entry.kinematic) {
            mass = entry.mass;
            if (!std::isfinite(mass) || mass <= 0.0f) {
                log.write(fmt::format("physics: {} has a Rigidbody mass of {}; it needs a positive number, "
                                      "so 1 is used",
                                      entry.node.get()->path(), mass));
                mass = kDefaultMass;
            }
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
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
        box.owner = Owner{&entry, &box, box.trigger, false};
        if (box.trigger)
            box.object->setCollisionFlags(box.object->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
        box.object->setUserPointer(&box.owner);
    }
    entry.built = true;
}

void BulletMirror::State::unbuild(Entry& entry) {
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

void BulletMirror::State::put_in(Entry& entry) {
    if (entry.in_world || !entry.built) return;
    ++revision;
    if (entry.body) {
        world.addRigidBody(entry.body.get());
        if (entry.dynamic()) entry.body->activate(true);
        entry.rested = false;
        if (!entry.dynamic()) wake_near(*entry.body);
    }
    for (Box& box : entry.boxes) {
        if (!box.object) continue;
        // Triggers make no broadphase pairs (their overlaps are looked up after each step); bare solids are
        // static.
        if (box.trigger) {
            world.addCollisionObject(box.object.get(), btBroadphaseProxy::SensorTrigger, 0);
        } else {
            world.addCollisionObject(box.object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            wake_near(*box.object);
        }
        // Asleep, as Bullet keeps its own static bodies: a step neither refreshes its bounds (a move here
        // does) nor looks again at its contacts with bodies that sleep too.
        box.object->setActivationState(ISLAND_SLEEPING);
        box.in_world = true;
    }
    entry.in_world = true;
}

void BulletMirror::State::take_out(Entry& entry) {
    if (!entry.in_world) return;
    ++revision;
    if (entry.body) {
        // Whatever rested on it falls.
        wake_near(*entry.body);
        world.removeRigidBody(entry.body.get());
    }
    for (Box& box : entry.boxes) {
        if (!box.in_world) continue;
        if (!box.trigger) wake_near(*box.object);
        world.removeCollisionObject(box.object.get());
        box.in_world = false;
    }
    entry.in_world = false;
}

void BulletMirror::State::wake_near(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    query_aabb(broadphase, proxy->m_aabbMin, proxy->m_aabbMax, [&](const btCollisionObject& other) {
        const auto* owner = static_cast<const Owner*>(other.getUserPointer());
        if (owner && owner->dynamic && !other.isActive()) {
            const_cast<btCollisionObject&>(other).activate(true);
            owner->entry->rested = false;
        }
    });
}

void BulletMirror::State::move(Entry& entry, const Pose& pose) {
    ++revision;
    entry.last = pose;
    if (entry.body) {
        if (!entry.dynamic()) wake_near(*entry.body);
        const btTransform at = transform_of(pose, glm::vec3(0.0f));
        entry.body->setWorldTransform(at);
        if (entry.dynamic()) {
            // The game put a dynamic body somewhere: it goes there, keeping its speed.
            entry.body->setInterpolationWorldTransform(at);
            entry.body->activate(true);
            entry.rested = false;
        }
        if (entry.in_world) world.updateSingleAabb(entry.body.get());
        if (!entry.dynamic()) wake_near(*entry.body);
    }
    for (Box& box : entry.boxes) {
        if (!box.object) continue;
        if (box.in_world && !box.trigger) wake_near(*box.object);
        box.object->setWorldTransform(transform_of(pose, box.center * pose.scale));
        if (!box.in_world) continue;
        world.updateSingleAabb(box.object.get());
        if (!box.trigger) wake_near(*box.object);
    }
}

void BulletMirror::State::write_back(double step_seconds) {
    stale_reach = 0.0f;
    for (auto& entry : entries) {
        if (!entry->in_world || !entry->body || !entry->dynamic()) continue;
        // A body that fell asleep moved in the step it did: write that once, then leave it be.
        const bool asleep = !entry->body->isActive();
        if (asleep && entry->rested) continue;
        entry->rested = asleep;
        Node* node = entry->node.get();
        if (!node) continue;
        ++revision;
        const btTransform& at = entry->body->getWorldTransform();
        const float speed = entry->body->getLinearVelocity().length() +
                            entry->body->getAngularVelocity().length() * entry->radius;
        stale_reach = std::max(stale_reach, speed * static_cast<float>(step_seconds));
        node->set_position(to_glm(at.getOrigin()));
        node->set_rotation(glm::normalize(to_glm(at.getRotation())));
        // What the node reads back (with a scale a hook may have changed since the sync) is what the kept
        // chain below stands for.
        entry->last = pose_of(*node);
        remember_chain(*entry, *node);
        for (Box& box : entry->boxes) {
            if (!box.in_world) continue;
            box.object->setWorldTransform(transform_of(entry->last, box.center * entry->scale));
            world.updateSingleAabb(box.object.get());
        }
    }
}

// --- BulletMirror

BulletMirror::BulletMirror(Log& log) : state_(std::make_unique<State>(log)) {}

BulletMirror::~BulletMirror() = default;

void BulletMirror::add(Component& component) {
    State& s = *state_;
    // Both classes are final: their description names them exactly, without a dynamic_cast per component
    // of a scene being mirrored.
    const TypeInfo& type = component.type_info();
    if (&type == &type_of<BoxCollider>()) {
        auto* collider = static_cast<BoxCollider*>(&component);
        s.awake_stale = true;
        Entry& entry = s.entry_for(component.node());
        s.unbuild(entry);
        entry.boxes.emplace_back().collider = collider;
        collider->watch_ = &s;
    } else if (&type == &type_of<Rigidbody>()) {
        auto* body = static_cast<Rigidbody*>(&component);
        s.awake_stale = true;
        Entry& entry = s.entry_for(component.node());
        if (entry.rigidbody.get()) return; // the first body counts
        s.unbuild(entry);
        entry.rigidbody = body;
        body->watch_ = &s;
    }
}

void BulletMirror::remove(Component& component) {
    State& s = *state_;
    const bool collider = &component.type_info() == &type_of<BoxCollider>();
    const bool body = &component.type_info() == &type_of<Rigidbody>();
    if (!collider && !body) return;
    s.awake_stale = true;
    if (collider) {
        if (auto& box = static_cast<BoxCollider&>(component); box.watch_ == &s) box.watch_ = nullptr;
    } else if (auto& rigidbody = static_cast<Rigidbody&>(component); rigidbody.watch_ == &s) {
        rigidbody.watch_ = nullptr;
    }
    auto it = s.by_node.find(node_key(component.node().id()));
    if (it == s.by_node.end()) return;
    Entry& entry = *it->second;
    s.unbuild(entry);
    if (collider)
        std::erase_if(entry.boxes, [&](const Box& box) { return box.collider.id() == component.id(); });
    if (body && entry.rigidbody.id() == component.id()) {
        entry.rigidbody = {};
        for (const auto& other : component.node().components())
            if (auto* next = dynamic_cast<Rigidbody*>(other.get()); next && next != &component) {
                entry.rigidbody = next;
                next->watch_ = &s;
                break;
            }
    }
    if (entry.boxes.empty() && !entry.rigidbody.is_set()) s.drop(entry);
}

void BulletMirror::clear() {
    state_->clear();
}

void BulletMirror::set_mover(const Node& node, bool mover) {
    if (mover) {
        state_->movers.insert(node_key(node.id()));
    } else {
        state_->movers.erase(node_key(node.id()));
    }
}

// What changed since the last sync: the entries at or below a moved node (their chains are looked at again)
// and the entries whose settings were written. The rest kept their world poses and settings.
void BulletMirror::State::sync_changed() {
    ++pass;
    const auto look_at = [&](Entry& entry) {
        if (entry.dead || !entry.awake || entry.pass == pass) return;
        entry.pass = pass;
        // Out of play only when its node went, or left play without the activity epoch moving on.
        if (!sync(entry)) awake_stale = true;
    };
    // A moved node's subtree may be large (a level's whole tree): past this many nodes looking at every
    // entry in play costs less than walking on.
    std::size_t budget = 4 * awake.size() + 64;
    const auto walk = [&](const auto& below, const Node& node) -> bool {
        if (budget == 0) return false;
        --budget;
        if (!node.components().empty())
            if (auto it = by_node.find(node_key(node.id())); it != by_node.end()) look_at(*it->second);
        for (const auto& child : node.children())
            if (!below(below, *child)) return false;
        return true;
    };
    bool walked = true;
    for (const Node* node : moved_nodes)
        if (!(walked = walk(walk, *node))) break;
    if (!walked)
        for (Entry* entry : awake)
            look_at(*entry);
    for (Entry* entry : written)
        look_at(*entry);
}

void BulletMirror::sync(Scene& scene) {
    State& s = *state_;
    s.moved_nodes.clear();
    scene.take_moved(s.moved_nodes);
    for (const Handle<Node>& node : s.carried)
        if (Node* n = node.get()) s.moved_nodes.push_back(n);
    s.carried.clear();
    const std::uint64_t epoch = Node::activity_epoch();
    if (s.awake_stale || s.awake_epoch != epoch) {
        s.awake.clear();
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            Entry& entry = *s.entries[i];
            entry.awake = s.sync(entry);
            if (entry.awake) s.awake.push_back(&entry);
        }
        s.awake_epoch = epoch;
        s.awake_stale = false;
    } else {
        s.sync_changed();
    }
    for (Entry* entry : s.written)
        entry->written = false;
    s.written.clear();
    if (s.has_dead) {
        std::erase_if(s.entries, [](const auto& entry) { return entry->dead; });
        s.has_dead = false;
        s.awake_stale = true;
    }
}

void BulletMirror::step(Scene& scene, int steps, double step_seconds) {
    State& s = *state_;
    const auto step = static_cast<btScalar>(step_seconds);
    for (int i = 0; i < steps; ++i)
        s.world.stepSimulation(step, 0, step);
    if (steps == 0) return;
    // The write-back keeps each body's chain as it leaves it, so the next sync need not look at those nodes
    // again, only below them: their moves are taken from the log apart from the others'.
    s.moved_nodes.clear();
    scene.take_moved(s.moved_nodes);
    for (Node* node : s.moved_nodes)
        s.carried.emplace_back(*node);
    s.write_back(step_seconds);
    s.moved_nodes.clear();
    scene.take_moved(s.moved_nodes);
    for (const Node* node : s.moved_nodes)
        for (const auto& child : node->children())
            s.carried.emplace_back(*child);
}

std::uint64_t BulletMirror::revision() const {
    return state_->revision;
}

void BulletMirror::take_rearms(std::vector<std::uint64_t>& nodes) {
    if (BoxCollider::rearms_asked() == 0) return; // nothing anywhere to take
    for (auto& entry : state_->entries) {
        if (entry->dead) continue;
        bool asked = false;
        for (Box& box : entry->boxes) {
            BoxCollider* collider = box.collider.get();
            // Taken either way: a request on a disabled or hidden collider is not kept for later.
            if (collider && collider->take_rearm() && collider->enabled()) asked = true;
        }
        const Node* node = entry->node.get();
        if (asked && node && node->active_in_hierarchy()) nodes.push_back(node_key(node->id()));
    }
}

void BulletMirror::trigger_overlaps(std::vector<Found>& found, SeenPairs& seen) {
    State& s = *state_;
    s.candidates.clear();
    for (auto& entry : s.entries) {
        if (!entry->in_world) continue;
        for (Box& box : entry->boxes) {
            if (!box.in_world || !box.trigger) continue;
            const OrientedBox mine = box_at(entry->last, box.center, box.size);
            const btBroadphaseProxy* proxy = box.object->getBroadphaseHandle();
            const btVector3 reach(s.stale_reach, s.stale_reach, s.stale_reach);
            query_aabb(s.broadphase, proxy->m_aabbMin - reach, proxy->m_aabbMax + reach,
                       [&](const btCollisionObject& object) {
                           if (&object == box.object.get()) return;
                           const auto* other = static_cast<const Owner*>(object.getUserPointer());
                           if (!other || other->entry == entry.get()) return;
                           bool touching = false;
                           each_box_of(*other, [&](const Box&, const OrientedBox& theirs) {
                               touching = touching || boxes_overlap(mine, theirs);
                           });
                           if (!touching) return;
                           s.candidates.push_back({pair_key(entry->node_id, other->entry->node_id),
                                                   entry->node, other->entry->node});
                       });
        }
    }
    seen.take_new(s.candidates, found);
}

void BulletMirror::touching_solids(std::vector<Found>& found, SeenPairs& seen) {
    State& s = *state_;
    s.candidates.clear();
    btCollisionDispatcher& dispatcher = s.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const auto* a = static_cast<const Owner*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<const Owner*>(manifold->getBody1()->getUserPointer());
        if (a->trigger || b->trigger || (!a->dynamic && !b->dynamic) || a->entry == b->entry) continue;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
        if (!touching) continue;
        s.candidates.push_back(
            {pair_key(a->entry->node_id, b->entry->node_id), a->entry->node, b->entry->node});
    }
    seen.take_new(s.candidates, found);
}

std::optional<RayHit> BulletMirror::ray(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                        bool solids_only) {
    State& s = *state_;
    // A ray without an end stops where the world's bounds do.
    btVector3 low, high;
    s.broadphase.getBroadphaseAabb(low, high);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                           (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, glm::length(at - origin));
    }
    const float length = std::min(max_distance, reach + 1.0f);
    if (!std::isfinite(length)) return std::nullopt;
    std::optional<RayHit> best;
    std::uint64_t best_order = 0;
    auto visit = [&](const btCollisionObject& object) {
        const auto* owner = static_cast<const Owner*>(object.getUserPointer());
        if (!owner) return;
        const Entry& entry = *owner->entry;
        if (solids_only && (owner->trigger || owner->dynamic || s.movers.contains(node_key(entry.node_id))))
            return;
        const auto test = [&](const Box& box) {
            const auto distance = ray_box(origin, direction, box_at(entry.last, box.center, box.size));
            if (!distance || *distance > max_distance) return;
            // Equal distances go to the collider met first in tree order.
            if (best &&
                (*distance > best->distance || (*distance == best->distance && entry.order >= best_order)))
                return;
            best_order = entry.order;
            best = RayHit{entry.node, origin + direction * *distance, *distance};
        };
        if (owner->box) {
            test(*owner->box);
        } else {
            for (const Box& box : entry.boxes)
                if (box.shape && !box.trigger) test(box);
        }
    };
    RayQuery<decltype(visit)> query(visit, to_bt(direction), length);
    const btVector3 stale(s.stale_reach, s.stale_reach, s.stale_reach);
    s.broadphase.rayTest(to_bt(origin), to_bt(origin + direction * length), query, -stale, stale);
    return best;
}

glm::vec3 BulletMirror::sweep(Node& node, glm::vec3 target, std::vector<Handle<Node>>& held_by) {
    State& s = *state_;
    auto it = s.by_node.find(node_key(node.id()));
    const Pose start = pose_of(node);
    if (it == s.by_node.end() || !start.usable() || !finite(target)) return target;
    Entry& self = *it->second;
    std::vector<OrientedBox> mine;
    for (const Box& box : self.boxes)
        if (const BoxCollider* c = box.collider.get();
            c && c->enabled() && !c->is_trigger() && finite(c->center()) && finite(c->size()))
            mine.push_back(box_at(start, c->center(), c->size()));
    if (mine.empty()) return target;

    glm::vec3 at = start.position;
    glm::vec3 motion = target - at;
    for (int slide = 0; slide < kSweepSlides && glm::length(motion) > 1e-6f; ++slide) {
        btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
        for (const OrientedBox& box : mine) {
            glm::vec3 reach(0.0f);
            for (int axis = 0; axis < 3; ++axis) {
                glm::vec3 unit(0.0f);
                unit[axis] = 1.0f;
                reach += glm::abs(box.rotation * unit) * box.half[axis];
            }
            const glm::vec3 here = box.center + (at - start.position);
            const glm::vec3 there = here + motion;
            low.setMin(to_bt(glm::min(here, there) - reach));
            high.setMax(to_bt(glm::max(here, there) + reach));
        }
        std::optional<BoxHit> first;
        const Entry* first_by = nullptr;
        query_aabb(s.broadphase, low, high, [&](const btCollisionObject& object) {
            const auto* owner = static_cast<const Owner*>(object.getUserPointer());
            if (!owner || owner->trigger || owner->dynamic || owner->entry == &self ||
                s.movers.contains(node_key(owner->entry->node_id)))
                return;
            const Node* other = owner->entry->node.get();
            if (!other || is_within(*other, node)) return;
            each_box_of(*owner, [&](const Box&, const OrientedBox& theirs) {
                for (const OrientedBox& box : mine) {
                    OrientedBox moved = box;
                    moved.center += at - start.position;
                    const auto hit = sweep_box(moved, motion, theirs, kSweepTolerance);
                    if (hit && (!first || hit->fraction < first->fraction)) {
                        first = hit;
                        first_by = owner->entry;
                    }
                }
            });
        });
        if (!first) {
            at += motion;
            break;
        }
        const float length = glm::length(motion);
        const float fraction = std::max(0.0f, first->fraction - kSweepSkin / length);
        at += motion * fraction;
        if (std::none_of(held_by.begin(), held_by.end(),
                         [&](const Handle<Node>& h) { return h.id() == first_by->node_id; }))
            held_by.push_back(first_by->node);
        // What is left of the move slides along the face that held it.
        motion *= 1.0f - fraction;
        const float into = glm::dot(motion, first->normal);
        if (into < 0.0f) motion -= first->normal * into;
    }
    return at;
}

bool BulletMirror::solids_near(const Node& node, const Node& other, float margin) const {
    const auto boxes_of = [](const Node& n) {
        std::vector<OrientedBox> out;
        const Pose pose = pose_of(n);
        if (!pose.usable()) return out;
        for (const auto& component : n.components())
            if (const auto* c = dynamic_cast<const BoxCollider*>(component.get());
                c && c->enabled() && !c->is_trigger() && finite(c->center()) && finite(c->size()))
                out.push_back(box_at(pose, c->center(), c->size()));
        return out;
    };
    const auto mine = boxes_of(node);
    const auto theirs = boxes_of(other);
    for (const OrientedBox& a : mine)
        for (const OrientedBox& b : theirs)
            if (boxes_overlap(a, b, margin)) return true;
    return false;
}

} // namespace yearling
