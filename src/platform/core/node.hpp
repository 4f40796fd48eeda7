#pragma once
// Node: an object of the scene graph. Made by the engine (Engine::create_node, scene files, copies);
// children are ordered and addressed by index; components in the order they were added.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace yearling {

class Scene;
struct TypeInfo;

class Node final : public Object {
public:
    Node(Scene& scene, Node* parent, std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active); // awake/on_enable or on_disable below, at once
    // Moves on whenever a node is made or any node's active_in_hierarchy flips, in every engine: what
    // skips the nodes found out of play last time has not changed while it stands still.
    static std::uint64_t activity_epoch() { return activity_epoch_; }
    // Moves on whenever any node's pose may have been written or a node changed parents, in every engine:
    // world poses read since then still stand while it stands still. Each such node also goes into its
    // scene's log of moved nodes (Scene::take_moved).
    static std::uint64_t pose_epoch() { return pose_epoch_; }

    // Pose under the parent. Handing it out for writing counts as a move: write through the reference at
    // once, never through one kept from earlier.
    Transform& local() {
        note_moved();
        return local_;
    }
    const Transform& local() const { return local_; }
    glm::mat4 world_matrix() const;
    glm::vec3 position() const; // world space
    void set_position(glm::vec3 world_position);
    glm::quat rotation() const;
    void set_rotation(glm::quat world_rotation);
    glm::vec3 lossy_scale() const;

    Node* parent() const;          // nullptr for a top-level node
    void set_parent(Node* parent); // keeps the local pose; nullptr: top level
    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t index) const; // nullptr when out of range
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t sibling_index() const;
    Node* find_child(std::string_view name) const;    // first direct child with that name
    Node* find(std::string_view relative_path) const; // "A/B/C" by names below this node
    std::string path() const;                         // "/A/B/C" from the scene's top
    Node& create_child(std::string name);             // an empty, active child at the end

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* get_component(const TypeInfo& type) const; // first of exactly that class
    template <class T> T* get_component() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T> T* get_component_in_children() const; // this node, then below in tree order
    Component& add_component(const TypeInfo& type);
    template <class T> T& add_component() { return static_cast<T&>(add_component(type_of<T>())); }

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    bool is_scene_root() const { return parent_ == nullptr; }

private:
    friend class Lifecycle;
    friend class SceneBuilder;
    friend class Scene; // its log of moved nodes

    std::unique_ptr<Node> detach_from_parent(); // ownership of this node leaves its parent
    void adopt(std::unique_ptr<Node> child, std::size_t position);
    std::unique_ptr<Component> remove_component(Component& component);
    void refresh_hierarchy_flag(); // recomputes active_in_hierarchy below, no hooks
    void note_moved() {
        ++pose_epoch_;
        if (moved_slot_ == 0) log_moved();
    }
    void log_moved(); // into the scene's log of moved nodes

    Scene* scene_;
    Node* parent_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    static inline std::uint64_t activity_epoch_ = 0;
    static inline std::uint64_t pose_epoch_ = 0;
    Transform local_;
    std::size_t moved_slot_ = 0; // 1 + the place in the scene's log of moved nodes; 0 while not in it
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Node::get_component_in_children() const {
    if (auto* own = get_component<T>()) return own;
    for (const auto& child : children_)
        if (auto* found = child->get_component_in_children<T>()) return found;
    return nullptr;
}

} // namespace yearling
