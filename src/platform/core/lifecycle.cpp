/*
 * Turns changes to the node tree into hook calls by comparing a node's hierarchy flag before and
 * after the change: off to on leads to awaken, on to off to leave_play. Both gather the nodes into
 * a list first, then call play or pause on their behaviours, whose flags keep a hook from running
 * twice. Starts and destroys wait in queues as ids, which run_starts and flush_destroys look up
 * again, so a target gone meanwhile is skipped. instantiate builds a copy with hooks held back,
 * redirects its inner references and wakes it once it has its parent.
 */
#include <unordered_map>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/lifecycle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

namespace {

// Behaviours on `top` and the active nodes below it, in tree order.
void collect_active(Node& top, std::vector<Node*>& nodes) {
    if (!top.active_in_hierarchy()) return;
    nodes.push_back(&top);
    for (const auto& child : top.children())
        collect_active(*child, nodes);
}

void collect_all(Node& top, std::vector<Node*>& nodes) {
    nodes.push_back(&top);
    for (const auto& child : top.children())
        collect_all(*child, nodes);
}

// Components are reached by index and the size is read anew each round, because a hook may add a
// component to the node and so move the storage an iterator would point into.
template <class Call> void each_behaviour(const std::vector<Node*>& nodes, Call&& call) {
    for (Node* node : nodes)
        for (std::size_t i = 0; i < node->components().size(); ++i) {
            Component* c = node->components()[i].get();
            if (c->is_behaviour()) call(*static_cast<Behaviour*>(c));
        }
}

// Index in the high half, generation in the low: index 2, generation 5 gives 0x0000000200000005. A
// reused index with a new generation is thus a different key.
std::uint64_t key_of(ObjectId id) {
    return (std::uint64_t{id.index} << 32) | id.generation;
}

} // namespace

void Lifecycle::play(Behaviour& b) {
    if (b.destroyed_ || !b.node().active_in_hierarchy()) return;
    if (!b.awoken_) {
        // Set before the call, so that an awake which toggles its own node or enabled state cannot
        // get awake a second time.
        b.awoken_ = true;
        b.awake();
    }
    // Tested again because awake may have disabled the behaviour or deactivated its node.
    if (b.enabled_ && !b.in_play_ && b.node().active_in_hierarchy()) {
        b.in_play_ = true;
        b.on_enable();
        // on_enable runs at each return to play, start once: off and on again before run_starts
        // still leaves one queue entry.
        if (!b.started_ && !b.start_queued_) {
            b.start_queued_ = true;
            start_queue_.push_back(b.id());
        }
    }
}

void Lifecycle::pause(Behaviour& b) {
    if (!b.in_play_) return;
    b.in_play_ = false;
    b.on_disable();
}

void Lifecycle::awaken(Node& top) {
    if (!hooks_run(top)) return;
    // Hooks can switch nodes off while the list is walked; play checks the hierarchy flag again
    // and passes over those.
    std::vector<Node*> nodes;
    collect_active(top, nodes);
    each_behaviour(nodes, [this](Behaviour& b) { play(b); });
}

void Lifecycle::leave_play(Node& top) {
    // Flags are already cleared; the nodes that were active until now are top and those below it whose
    // own flags are on.
    std::vector<Node*> nodes;
    auto collect_was_active = [&](auto& self, Node& n) -> void {
        // top is let through even with its own flag off, since set_node_active has just cleared
        // it. Further down, a node with its flag off was inactive before, and so was its subtree.
        if (!n.active_self_ && &n != &top) return;
        nodes.push_back(&n);
        for (const auto& child : n.children())
            self(self, *child);
    };
    collect_was_active(collect_was_active, top);
    for (Node* n : nodes)
        for (EngineSystem* system : engine_.systems())
            system->node_deactivating(*n);
    each_behaviour(nodes, [this](Behaviour& b) {
        b.stop_all_sequences();
        pause(b);
    });
}

void Lifecycle::set_node_active(Node& node, bool active) {
    if (node.active_self_ == active || node.is_scene_root()) {
        // A scene root stays active: a request to switch it off still stores true.
        node.active_self_ = active || node.is_scene_root();
        return;
    }
    // Switching on a node below an inactive parent changes only its own flag: the hierarchy flag
    // is off before and after, so no hook runs until the parent comes on.
    const bool was_active = node.active_in_hierarchy_;
    node.active_self_ = active;
    node.refresh_hierarchy_flag();
    if (!hooks_run(node)) return;
    if (!was_active && node.active_in_hierarchy_) {
        awaken(node);
    } else if (was_active && !node.active_in_hierarchy_) {
        leave_play(node);
    }
}

void Lifecycle::set_node_parent(Node& node, Node* parent) {
    if (node.is_scene_root()) return;
    Node& new_parent = parent ? *parent : node.scene().root();
    // A node belongs to the scene it was made in for its whole life (its scene's log of moved nodes, the
    // scene's teardown): it cannot go below a node of another scene.
    if (&new_parent.scene() != &node.scene()) {
        engine_.log().write("cannot move " + node.path() + " into another scene");
        return;
    }
    // Walks up from the new parent. Moving A below C in A/B/C visits C, B, then A, and is refused;
    // otherwise the subtree would own itself.
    for (Node* p = &new_parent; p; p = p->parent_)
        if (p == &node) {
            engine_.log().write("cannot move " + node.path() + " below itself");
            return;
        }
    const bool was_active = node.active_in_hierarchy_;
    std::unique_ptr<Node> owned = node.detach_from_parent();
    if (!owned) return;
    new_parent.adopt(std::move(owned), new_parent.children_.size());
    node.refresh_hierarchy_flag();
    if (!hooks_run(node)) return;
    if (!was_active && node.active_in_hierarchy_) {
        awaken(node);
    } else if (was_active && !node.active_in_hierarchy_) {
        leave_play(node);
    }
}

void Lifecycle::behaviour_added(Behaviour& behaviour) {
    if (!hooks_run(behaviour.node())) return;
    play(behaviour);
}

void Lifecycle::behaviour_enabled_changed(Behaviour& b) {
    if (!hooks_run(b.node()) || !b.node().active_in_hierarchy()) return;
    if (b.enabled_) {
        play(b);
    } else {
        pause(b);
    }
}

void Lifecycle::forget(Behaviour& b) {
    b.stop_all_sequences();
    engine_.scheduler().cancel_calls(b.id(), nullptr);
    pause(b);
    // A behaviour that never awoke gets no on_destroy, but is still marked destroyed below so that
    // play ignores it from then on.
    if (b.awoken_ && !b.destroyed_) {
        b.destroyed_ = true;
        b.on_destroy();
    }
    b.destroyed_ = true;
}

void Lifecycle::teardown(Scene& scene) {
    std::vector<Node*> nodes;
    for (const auto& child : scene.root().children())
        collect_all(*child, nodes);
    each_behaviour(nodes, [this](Behaviour& b) { forget(b); });
    // Cleared after the hooks, so calls scheduled from an on_disable or on_destroy go too.
    engine_.scheduler().clear();
    scene.live_ = false;
}

void Lifecycle::destroy(Node& node, double delay_seconds) {
    if (node.is_scene_root()) return;
    if (delay_seconds > 0.0) {
        engine_.scheduler().destroy_later(node.id(), delay_seconds);
    } else {
        destroy_queue_.push_back(node.id());
    }
}

void Lifecycle::destroy(Component& component, double delay_seconds) {
    if (delay_seconds > 0.0) {
        engine_.scheduler().destroy_later(component.id(), delay_seconds);
    } else {
        destroy_queue_.push_back(component.id());
    }
}

void Lifecycle::flush_destroys() {
    // An on_destroy may queue more destroys. If A's hook destroys B, the first batch holds A and
    // the second B, both within this flush.
    while (!destroy_queue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroy_queue_);
        for (ObjectId id : batch) {
            // An id queued twice, or one below a node already destroyed in this batch, finds
            // nothing, and both casts of null fail.
            Object* object = engine_.registry().find(id);
            if (auto* node = dynamic_cast<Node*>(object)) {
                destroy_now(*node);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                destroy_now(*component);
            }
        }
    }
}

void Lifecycle::destroy_now(Node& node) {
    std::vector<Node*> nodes;
    collect_all(node, nodes);
    for (Node* n : nodes)
        if (n->active_in_hierarchy_)
            for (EngineSystem* system : engine_.systems())
                system->node_deactivating(*n);
    each_behaviour(nodes, [this](Behaviour& b) { forget(b); });
    for (Node* n : nodes)
        for (const auto& c : n->components())
            for (EngineSystem* system : engine_.systems())
                system->component_destroying(*c);
    Node* still_here =
        static_cast<Node*>(engine_.registry().find(node.id())); // a hook may not free it, but check
    if (still_here) still_here->detach_from_parent().reset();
    // The engine's update lists hold plain pointers to behaviours, so they must be rebuilt once
    // some are freed.
    engine_.hook_lists_changed();
}

void Lifecycle::destroy_now(Component& component) {
    if (component.is_behaviour()) forget(static_cast<Behaviour&>(component));
    for (EngineSystem* system : engine_.systems())
        system->component_destroying(component);
    component.node().remove_component(component).reset();
    engine_.hook_lists_changed();
}

// Expects hooks to be suppressed by the caller. References are copied as they are and still point
// at the originals; `copies` pairs each original's id with its copy for the remapping in
// instantiate.
std::unique_ptr<Node> Lifecycle::copy_subtree(const Node& original, Scene& scene,
                                              std::vector<std::pair<ObjectId, Object*>>& copies) {
    auto copy = std::make_unique<Node>(scene, nullptr, original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->active_self_ = original.active_self_;
    copy->local() = original.local_;
    copies.emplace_back(original.id(), copy.get());
    for (const auto& component : original.components()) {
        const TypeInfo& type = component->type_info();
        Component& made = copy->add_component(type);
        for (const FieldInfo& field : type.fields)
            field.set(made, field.get(*component));
        if (component->is_behaviour())
            static_cast<Behaviour&>(made).enabled_ = static_cast<const Behaviour&>(*component).enabled_;
        copies.emplace_back(component->id(), &made);
    }
    for (const auto& child : original.children())
        copy->adopt(copy_subtree(*child, scene, copies), copy->children_.size());
    return copy;
}

namespace {
void remap(Value& value, const std::unordered_map<std::uint64_t, Object*>& copies) {
    if (auto* ref = value.as<ObjectRef>()) {
        auto it = copies.find(key_of(ref->id()));
        if (it != copies.end() && ref->get()) *ref = ObjectRef(it->second);
    } else if (auto* list = value.as<ValueList>()) {
        for (Value& item : *list)
            remap(item, copies);
    }
}
} // namespace

Node& Lifecycle::instantiate(const Node& original, Node& parent) {
    std::vector<std::pair<ObjectId, Object*>> made;
    std::unique_ptr<Node> copy;
    {
        // Must end before awaken, which does nothing while hooks are suppressed.
        SuppressHooks building(*this);
        copy = copy_subtree(original, parent.scene(), made);
        // References into the copied subtree point at the copies; the rest stay.
        std::unordered_map<std::uint64_t, Object*> by_original;
        for (auto& [id, object] : made)
            by_original.emplace(key_of(id), object);
        for (auto& [id, object] : made) {
            auto* component = dynamic_cast<Component*>(object);
            if (!component) continue;
            for (const FieldInfo& field : component->type_info().fields) {
                if (!field.is_reference() && field.kind != FieldKind::List) continue;
                Value value = field.get(*component);
                remap(value, by_original);
                field.set(*component, value);
            }
        }
    }
    Node& ref = *copy;
    parent.adopt(std::move(copy), parent.children_.size());
    // The copy was built without a parent, so its hierarchy flags are settled only here. Below an
    // inactive parent awaken finds no nodes, and awake waits for activation.
    ref.refresh_hierarchy_flag();
    awaken(ref);
    return ref;
}

void Lifecycle::run_starts() {
    std::vector<ObjectId> due;
    due.swap(start_queue_);
    for (ObjectId id : due) {
        auto* b = static_cast<Behaviour*>(engine_.registry().find(id));
        if (!b) continue;
        // Cleared even when start is not run, so a behaviour that is out of play now can be queued
        // again by its next on_enable.
        b->start_queued_ = false;
        if (b->in_play_ && !b->started_) {
            b->started_ = true;
            b->start();
        }
    }
}

bool Lifecycle::hooks_run(const Node& node) const {
    return hooks_suppressed_ == 0 && node.scene().live();
}

} // namespace yearling
