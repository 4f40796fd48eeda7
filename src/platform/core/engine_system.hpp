#pragma once
// A service that takes part in the frame (input, physics, the store's commit), plugged in by a front end.
namespace yearling {

class Engine;
class Node;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void input_phase(Engine&) {}     // frame step 2: sample input, pointer hooks, clicks
    virtual void physics_phase(Engine&) {}   // frame step 4: step the world, contact hooks
    virtual void end_of_frame(Engine&) {}    // frame step 8, after destroys
    virtual void scene_unloading(Engine&) {} // before the old scene is torn down
    virtual void between_scenes(Engine&) {}  // the old scene is gone, the new one not yet awake
    virtual void scene_loaded(Engine&) {}    // after the new scene was awoken
    virtual void node_deactivating(Node&) {} // a node leaves the active hierarchy (or is destroyed)
    // A component joined a node of any scene: the running one or one being built.
    virtual void component_added(Component&) {}
    virtual void component_destroying(Component&) {}
};

} // namespace yearling
