#pragma once
// Lifecycle: which hooks run when nodes and behaviours come and go. Activation, enabling, adding, moving,
// copying and destroying each end here, and the order of awake, on_enable, start, on_disable and
// on_destroy follows the engine contract (see engine.hpp). The engine owns one; Node and Behaviour reach it
// through the engine.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object_registry.hpp"

namespace yearling {

class Behaviour;
class Component;
class Engine;
class Node;
class Object;
class Scene;

class Lifecycle {
public:
    explicit Lifecycle(Engine& engine) : engine_(engine) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // No hooks run while one is held: scenes and copies are built whole first, then woken.
    class SuppressHooks {
    public:
        explicit SuppressHooks(Lifecycle& lifecycle) : lifecycle_(lifecycle) {
            ++lifecycle_.hooks_suppressed_;
        }
        ~SuppressHooks() { --lifecycle_.hooks_suppressed_; }
        SuppressHooks(const SuppressHooks&) = delete;
        SuppressHooks& operator=(const SuppressHooks&) = delete;

    private:
        Lifecycle& lifecycle_;
    };

    void awaken(Node& top); // awake/on_enable below top, in tree order
    void set_node_active(Node& node, bool active);
    void set_node_parent(Node& node, Node* parent);
    void behaviour_added(Behaviour& behaviour);
    void behaviour_enabled_changed(Behaviour& behaviour);
    void run_starts(); // start for every behaviour due it; those enabled meanwhile wait a frame

    Node& instantiate(const Node& original, Node& parent); // a template copy, awoken inside the call
    void destroy(Node& node, double delay_seconds);
    void destroy(Component& component, double delay_seconds);
    void destroy_later(ObjectId target) { destroy_queue_.push_back(target); } // at the end of this frame
    void flush_destroys();
    void teardown(Scene& scene); // on_disable, on_destroy everywhere; the scene's calls are dropped
    void forget_pending() {      // a new scene replaces the old one
        start_queue_.clear();
        destroy_queue_.clear();
    }

private:
    void play(Behaviour& behaviour);   // awake if due, on_enable if enabled
    void pause(Behaviour& behaviour);  // on_disable if it was in play
    void leave_play(Node& top);        // top and the nodes below it left the active hierarchy
    void forget(Behaviour& behaviour); // on_disable, on_destroy, drop its calls
    void destroy_now(Node& node);
    void destroy_now(Component& component);
    std::unique_ptr<Node> copy_subtree(const Node& original, Scene& scene,
                                       std::vector<std::pair<ObjectId, Object*>>& copies);
    bool hooks_run(const Node& node) const; // not suppressed, and the node's scene is live

    Engine& engine_;
    std::vector<ObjectId> start_queue_;   // behaviours due their start
    std::vector<ObjectId> destroy_queue_; // at the end of the frame
    int hooks_suppressed_ = 0;
};

} // namespace yearling
