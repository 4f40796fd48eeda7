/*
 * Runs the physics phase of each frame and ties the contact book, the movers and the Bullet mirror
 * to the running scene. A phase syncs the mirror, re-arms triggers, steps, looks up overlaps,
 * updates the book and then delivers the events as engine hooks. Between phases, contacts begun or
 * ended by hand and deactivated nodes change the book at once, while sweeps only queue pairs for
 * the next phase. Hooks may call back in here, so delivery works from copies and handles and
 * checks the book again before each enter.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/bullet_mirror.hpp"
#include "platform/physics/contact_book.hpp"
#include "platform/physics/seen_pairs.hpp"
#include "platform/physics/solid_mover.hpp"

namespace yearling {

namespace {

constexpr double kStepSlack = 1e-9; // 1/60 s frames must give one step each, not one short now and then

bool has_enabled_collider(const Node& node) {
    for (const auto& component : node.components())
        if (auto* box = dynamic_cast<const BoxCollider*>(component.get()); box && box->enabled()) return true;
    return false;
}

// A node counts as within itself.
bool is_within(const Node& node, const Node& top) {
    for (const Node* at = &node; at; at = at->parent())
        if (at == &top) return true;
    return false;
}

bool in_play(const Handle<Node>& node) {
    const Node* n = node.get();
    return n && n->active_in_hierarchy();
}

} // namespace

struct PhysicsWorld::State {
    State(PhysicsWorld& owner_world, Engine& owner_engine)
        : self(owner_world), engine(owner_engine), mirror(owner_engine.log()) {}

    PhysicsWorld& self;
    Engine& engine;
    BulletMirror mirror;
    ContactBook book;
    bool rescan_due = true; // the running scene is not mirrored yet
    double pending_seconds = 0.0;
    std::vector<SolidMover*> movers;
    std::vector<Found> held;  // mover-solid pairs whose sweeps were held since the last phase
    PairSet mover_pairs;      // open collisions begun by a held sweep
    std::vector<Found> found; // scratch, kept for its storage
    SeenPairs seen;
    std::vector<Event> events;
    // The revisions of the mirror and the book the last look for contacts left: while neither moves on
    // (a world at rest, nothing begun or ended by hand) the next look would find the same.
    std::uint64_t looked_mirror = ~std::uint64_t{0};
    // The book's revision starts at 0, so this value makes the first phase look for contacts.
    std::uint64_t looked_book = ~std::uint64_t{0};

    bool in_running_scene(const Component& component) const {
        return &component.node().scene() == &engine.scene();
    }
    void ensure_mirrored();
    void link(Component& component);
    void unlink_all();
    void rearm();
    bool still_held(const Contact& contact) const;
    void mover_contacts();
    void deliver(const Event& event);
};

// Rebuilds the mirror from the whole scene if a rescan is due, else does nothing. Phases, sweeps
// and casts call it first, so they can run before or after a scene change.
void PhysicsWorld::State::ensure_mirrored() {
    if (!rescan_due) return;
    unlink_all();
    mirror.clear();
    // A lambda cannot name itself, so it is handed to itself as a parameter in order to recurse.
    auto visit = [&](auto& visit_below, Node& node) -> void {
        for (const auto& component : node.components()) {
            mirror.add(*component);
            link(*component);
        }
        for (const auto& child : node.children())
            visit_below(visit_below, *child);
    };
    for (const auto& top : engine.scene().root().children())
        visit(visit, *top);
    rescan_due = false;
}

// A mover belongs to one world at a time. Linking it again to the same world does nothing, which
// keeps movers free of duplicates.
void PhysicsWorld::State::link(Component& component) {
    auto* mover = dynamic_cast<SolidMover*>(&component);
    if (!mover || mover->physics_ == &self) return;
    // The former world must drop its raw pointer, or it would later write through it.
    if (mover->physics_) mover->physics_->forget_mover(*mover);
    mover->physics_ = &self;
    movers.push_back(mover);
    mirror.set_mover(component.node(), true);
}

// Only the back pointers and the list are reset; the mover flags in the mirror stay, so callers
// that go on using the mirror clear it as well.
void PhysicsWorld::State::unlink_all() {
    for (SolidMover* mover : movers)
        mover->physics_ = nullptr;
    movers.clear();
}

bool PhysicsWorld::State::still_held(const Contact& contact) const {
    const Node* a = contact.first.get();
    const Node* b = contact.second.get();
    return a && b && a->active_in_hierarchy() && b->active_in_hierarchy() && has_enabled_collider(*a) &&
           has_enabled_collider(*b);
}

// Ends and begins again the trigger contacts of each node the mirror names, so that both sides
// hear an exit and then a new enter.
void PhysicsWorld::State::rearm() {
    std::vector<std::uint64_t> nodes;
    mirror.take_rearms(nodes);
    for (std::uint64_t node : nodes) {
        if (!book.involves(node)) continue;
        // The contacts leave the book before any hook runs, and the loops walk this separate list,
        // so hooks may change the book freely.
        const auto ended = book.take_triggers(node);
        for (const auto& [key, contact] : ended)
            deliver({Hook::TriggerExit, key, contact.first, contact.second, contact.told_first,
                     contact.told_second});
        for (const auto& [key, contact] : ended) {
            // An exit hook may have ended a side (or begun the pair again itself).
            if (book.is_open(ContactKind::Trigger, key) || !still_held(contact)) continue;
            // This must come before the deliver below, which gives up on an enter whose contact is
            // not open.
            book.reopen(key, contact);
            deliver({Hook::TriggerEnter, key, contact.first, contact.second});
        }
    }
}

// Held sweeps begin collisions; a mover's collision lasts while the boxes stay close.
void PhysicsWorld::State::mover_contacts() {
    // A held pair goes into seen, so that the coming update keeps it, and into found, so that it
    // can begin.
    for (const Found& pair : held) {
        // Either side may have left play or lost its collider since the sweep.
        if (!in_play(pair.first) || !in_play(pair.second) || !has_enabled_collider(*pair.first.get()) ||
            !has_enabled_collider(*pair.second.get()))
            continue;
        mover_pairs.insert(pair.key);
        // insert is true only the first time, so a pair swept several times, or already found
        // touching, is listed once.
        if (seen.insert(pair.key)) found.push_back(pair);
    }
    held.clear();
    for (auto it = mover_pairs.begin(); it != mover_pairs.end();) {
        const Contact* contact = book.find_open(ContactKind::Collision, *it);
        const bool open = contact != nullptr;
        if (contact) {
            const Node* a = contact->first.get();
            const Node* b = contact->second.get();
            // Marking the pair seen keeps its collision open although the boxes may not touch.
            // Once they are farther apart than the margin, the update closes it unless it is held
            // by begin_contact, and the next phase forgets it here.
            if (a && b && mirror.solids_near(*a, *b, kMoverContactMargin)) seen.insert(*it);
        }
        // Pairs found this phase open in the update that follows.
        if (!open && !seen.contains(*it)) {
            it = mover_pairs.erase(it);
        } else {
            ++it;
        }
    }
}

// Tells the first side, then the second, leaving out a side that the event is not meant for.
void PhysicsWorld::State::deliver(const Event& event) {
    const ContactKind kind =
        event.hook == Hook::CollisionEnter ? ContactKind::Collision : ContactKind::Trigger;
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? event.to_first : event.to_second)) continue;
        // The handles are resolved anew for each side, since the first hook may have destroyed
        // either node.
        Node* to = (side == 0 ? event.first : event.second).get();
        Node* other = (side == 0 ? event.second : event.first).get();
        if (!to || !other) continue;
        // Each hook may end this very contact (deactivate a side, load a scene): look again each time, and
        // mark the side told before its hook runs, so that an exit from inside it reaches it.
        if (event.hook != Hook::TriggerExit && !book.mark_told(kind, event.key, side == 0)) return;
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
    : state_(std::make_unique<State>(*this, engine)), in_frame_(engine.add_system(*this)) {}

// Movers can outlive the world, so their pointers to it are cleared first.
PhysicsWorld::~PhysicsWorld() {
    state_->unlink_all();
    in_frame_.reset();
}

// The order matters: the mirror must match the scene before it is stepped, and both books must be
// updated before any hook runs.
void PhysicsWorld::physics_phase(Engine&) {
    State& s = *state_;
    s.ensure_mirrored();
    s.mirror.sync(s.engine.scene());
    // Before the overlaps are looked up, so that a pair first overlapping now hears one enter, not two.
    s.rearm();

    s.pending_seconds += s.engine.dt();
    // A NaN or infinite dt would otherwise stay in the sum for good.
    if (!std::isfinite(s.pending_seconds)) s.pending_seconds = 0.0;
    // With steps of 1/60 s and 0.04 s pending, 2.4 rounds down to 2 steps and about 0.0067 s is
    // carried over to the next frame.
    const double due = std::floor((s.pending_seconds + kStepSlack) / kStepSeconds);
    int steps = kMaxStepsPerFrame;
    // At the cap or above, the cap's number of steps is run and the remaining time is dropped, so
    // a long frame leaves no backlog.
    if (due >= kMaxStepsPerFrame) {
        s.pending_seconds = 0.0;
    } else {
        steps = static_cast<int>(due);
        // The slack can grant a step slightly early, which would leave a tiny negative rest; max
        // turns it into zero.
        s.pending_seconds = std::max(0.0, s.pending_seconds - steps * kStepSeconds);
    }
    s.mirror.step(s.engine.scene(), steps, kStepSeconds);

    // Queued sweeps and open mover pairs do not show in the revisions, so either of them forces a
    // look.
    if (s.mirror.revision() == s.looked_mirror && s.book.revision() == s.looked_book && s.held.empty() &&
        s.mover_pairs.empty())
        return;
    const auto still_held = [&s](const Contact& contact) { return s.still_held(contact); };
    s.events.clear();
    s.found.clear();
    s.seen.clear();
    s.mirror.trigger_overlaps(s.found, s.seen);
    s.book.update(ContactKind::Trigger, s.found, s.seen, still_held, s.events);
    // The two kinds share the scratch lists, so trigger overlaps must be cleared or they would
    // count as collisions.
    s.found.clear();
    s.seen.clear();
    s.mirror.touching_solids(s.found, s.seen);
    // Must run before the collision update, which reads the pairs it adds to found and seen.
    s.mover_contacts();
    s.book.update(ContactKind::Collision, s.found, s.seen, still_held, s.events);
    // Taken after the updates but before delivery: what hooks change in the book moves its
    // revision past this one, and the next phase looks again.
    s.looked_mirror = s.mirror.revision();
    s.looked_book = s.book.revision();
    // Hooks may load a scene or end contacts: deliver from a copy.
    const std::vector<Event> events = std::move(s.events);
    s.events.clear();
    for (const Event& event : events)
        s.deliver(event);
}

// Contacts are dropped without telling any exits. With rescan_due set, added or destroyed
// components leave the mirror alone until it is rebuilt.
void PhysicsWorld::scene_unloading(Engine&) {
    State& s = *state_;
    s.unlink_all();
    s.mirror.clear();
    s.book.clear();
    s.held.clear();
    s.mover_pairs.clear();
    s.pending_seconds = 0.0;
    s.rescan_due = true;
}

void PhysicsWorld::scene_loaded(Engine&) {
    // Set again in case a sweep or cast has already mirrored the scene while it was only partly
    // built.
    state_->rescan_due = true;
    state_->ensure_mirrored();
}

void PhysicsWorld::node_deactivating(Node& node) {
    State& s = *state_;
    const std::uint64_t key = node_key(node.id());
    if (!s.book.involves(key)) return;
    // Everything of this node ends now; only nodes staying in play hear the exits.
    std::vector<Handle<Node>> told;
    // drop_node empties the node's contacts before the first hook below, so those hooks no longer
    // find them open.
    for (const Contact& contact : s.book.drop_node(key)) {
        const bool node_first = contact.first.id() == node.id();
        // The staying side hears an exit only if it heard the enter.
        if (node_first ? contact.told_second : contact.told_first)
            told.push_back(node_first ? contact.second : contact.first);
    }
    const Handle<Node> leaving = node;
    for (const Handle<Node>& other : told) {
        Node* to = other.get();
        Node* from = leaving.get();
        // Nodes below the leaving one go out of play with it and are not told. Both handles are
        // resolved each time because a hook may destroy a node.
        if (!to || !from || is_within(*to, *from)) continue;
        s.engine.send_trigger_exit(*to, *from);
    }
}

void PhysicsWorld::component_added(Component& component) {
    State& s = *state_;
    // A scene being built is mirrored whole once it runs.
    if (s.rescan_due || !s.in_running_scene(component)) return;
    s.mirror.add(component);
    s.link(component);
}

void PhysicsWorld::component_destroying(Component& component) {
    State& s = *state_;
    // The mover is forgotten while its component is still whole, so that its node can be reached
    // to clear the mover flag.
    if (auto* mover = dynamic_cast<SolidMover*>(&component); mover && mover->physics_ == this)
        forget_mover(*mover);
    if (!s.rescan_due) s.mirror.remove(component);
}

void PhysicsWorld::forget_mover(SolidMover& mover) {
    State& s = *state_;
    // Erased first, so that the search below finds only other movers.
    std::erase(s.movers, &mover);
    mover.physics_ = nullptr;
    // A mover that is not a Component at this point has no node to look up, so only the list and
    // its pointer change.
    if (auto* component = dynamic_cast<Component*>(&mover)) {
        const bool another = std::any_of(s.movers.begin(), s.movers.end(), [&](SolidMover* m) {
            auto* c = dynamic_cast<Component*>(m);
            return c && &c->node() == &component->node();
        });
        // The flag belongs to the node, so it stays while another mover sits on the same node.
        if (!another) s.mirror.set_mover(component->node(), false);
    }
}

// False means the contact was refused. A pair that is already open gives true without a second
// enter, and is held from then on.
bool PhysicsWorld::begin_contact(Node& a, Node& b) {
    State& s = *state_;
    const auto* first = a.get_component<BoxCollider>();
    const auto* second = b.get_component<BoxCollider>();
    if (&a == &b || !first || !second || !first->enabled() || !second->enabled() ||
        !a.active_in_hierarchy() || !b.active_in_hierarchy())
        return false;
    // One trigger among the two is enough to make it a trigger contact.
    const bool trigger = first->is_trigger() || second->is_trigger();
    if (auto event = s.book.begin(trigger ? ContactKind::Trigger : ContactKind::Collision,
                                  pair_key(a.id(), b.id()), a, b))
        s.deliver(*event);
    return true;
}

bool PhysicsWorld::end_contact(Node& a, Node& b) {
    State& s = *state_;
    std::optional<Event> exit;
    if (!s.book.end(pair_key(a.id(), b.id()), exit)) return false;
    // Only a trigger contact fills exit; a collision ends in silence.
    if (exit) s.deliver(*exit);
    return true;
}

bool PhysicsWorld::in_contact(const Node& a, const Node& b) const {
    return state_->book.is_open(pair_key(a.id(), b.id()));
}

// Collisions are queued rather than begun here, so no hook runs in the middle of a move; the next
// phase tells them.
glm::vec3 PhysicsWorld::sweep(Node& node, glm::vec3 target) {
    State& s = *state_;
    s.ensure_mirrored();
    std::vector<Handle<Node>> held_by;
    const glm::vec3 reached = s.mirror.sweep(node, target, held_by);
    for (const Handle<Node>& solid : held_by)
        s.held.push_back({pair_key(node.id(), solid.id()), node, solid});
    return reached;
}

Engine& PhysicsWorld::engine() const {
    return state_->engine;
}

// direction must have unit length; the public raycasts divide by the length before calling.
std::optional<RayHit> PhysicsWorld::cast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                         bool solids_only) {
    State& s = *state_;
    s.ensure_mirrored();
    // Poses as they stand now, not as of the last phase.
    s.mirror.sync(s.engine.scene());
    return s.mirror.ray(origin, direction, max_distance, solids_only);
}

// --- SolidMover

SolidMover::~SolidMover() {
    // The pointer is null if the world has already let go of this mover, and then there is nothing
    // to undo.
    if (physics_) physics_->forget_mover(*this);
}

// Without a world nothing can block the move, so the target is returned as it is.
glm::vec3 SolidMover::sweep_to(Node& node, glm::vec3 target) {
    return physics_ ? physics_->sweep(node, target) : target;
}

std::optional<float> SolidMover::solid_distance(glm::vec3 from, glm::vec3 to) {
    if (!physics_) return std::nullopt;
    // Only the stretch between the points is searched: from z = 0 to z = 5 the limit is 5. If the
    // points coincide, the length is 0, the cast is refused and the result is nullopt, as for no
    // hit.
    const auto hit = physics_->solid_raycast(from, to - from, glm::length(to - from));
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
}

} // namespace yearling
