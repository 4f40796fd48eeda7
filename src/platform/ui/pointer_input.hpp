#pragma once
// PointerInput: routes the pointer to what lies under it, widgets first, then the colliders the main
// camera sees. Press, drag and release go to the node that was pressed (its behaviours' pointer hooks and
// its EventTrigger); a release over the pressed button clicks it. Hover enter and exit track colliders.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/engine_system.hpp"
#include "platform/core/handle.hpp"

namespace yearling {

class Component;
class Engine;
class Image;
class Node;
class PhysicsWorld;

class PointerInput final : public EngineSystem {
public:
    PointerInput(Engine& engine, PhysicsWorld* physics); // joins the engine's systems; physics may be null
    ~PointerInput() override;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    void input_phase(Engine& engine) override;
    void scene_unloading(Engine& engine) override;
    void component_added(Component& component) override;
    void component_destroying(Component& component) override;

    Node* widget_at(glm::vec2 canvas) const; // the topmost widget that takes the pointer there
    std::size_t hover_count() const { return hover_count_; }     // how often hover has looked (benchmarks)
    Node* focused_field() const { return focused_field_.get(); } // the text field last pressed

private:
    void press(glm::vec2 at);
    void release(glm::vec2 at);
    void hover(glm::vec2 at);
    // The nodes with a UI rect, in tree order: where a widget can be. Found again when a UI rect comes or
    // goes, a component comes to or goes from a node with one, or a node moves to another parent (nodes
    // are made at the end of their parent, so no other change can reorder them); activity and rects are
    // read at each look.
    struct Candidate {
        Node* node;
        const Image* image;
        bool handles; // handles the pointer itself
    };
    const std::vector<Candidate>& candidates() const;

    Engine& engine_;
    PhysicsWorld* physics_;
    Handle<Node> pressed_;
    bool pressed_widget_ = false;
    Handle<Node> hovered_;
    Handle<Node> focused_field_;
    glm::vec2 last_{0.0f};
    // Hover looks again only when the pointer moved or the scene's structure changed.
    bool hover_fresh_ = false;
    glm::vec2 hovered_at_{0.0f};
    std::uint64_t hovered_version_ = 0;
    std::size_t hover_count_ = 0;
    void widgets_changed(const Component& component);
    mutable std::vector<Candidate> candidates_;
    mutable bool candidates_stale_ = true;
    mutable std::uint64_t candidates_moves_ = 0;
    mutable const Node* candidates_root_ = nullptr;
    Engine::SystemRegistration in_frame_; // last: it leaves the frame first
};

} // namespace yearling
