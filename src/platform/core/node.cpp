/*
 * Keeps a scene's ownership tree: a parent holds its children and components through unique_ptr,
 * and a child points back without owning. World poses are not cached but worked out by walking up
 * the parents at each call. Pose writes go through note_moved, which advances the pose epoch and
 * logs the node with its scene unless it already has a slot there. Moving a subtree takes
 * detach_from_parent and then adopt, with behaviour counts corrected along both chains of
 * ancestors.
 */
#include "platform/core/node.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

// Under a parent that is out of play the node starts with active_in_hierarchy false, though its
// own active_self is true.
Node::Node(Scene& scene, Node* parent, std::string name)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {
    register_in(scene.engine().registry());
    active_in_hierarchy_ = !parent || parent->active_in_hierarchy_;
    ++activity_epoch_;
}

// Components go before children so that a behaviour never outlives the node it points at.
Node::~Node() {
    // The subtree goes first, while this node's own components still exist.
    children_.clear();
    components_.clear();
    // Blank the entry rather than erase it: other nodes' slots are positions in this log and must
    // not shift.
    if (moved_slot_ != 0) scene_->moved_[moved_slot_ - 1] = nullptr;
}

void Node::log_moved() {
    scene_->moved_.push_back(this);
    // The size after the push is the index plus one: the first entry gets 1, leaving 0 to mean not
    // logged.
    moved_slot_ = scene_->moved_.size();
}

Engine& Node::engine() const {
    return scene_->engine();
}

void Node::set_active(bool active) {
    engine().lifecycle().set_node_active(*this, active);
}

void Node::set_parent(Node* parent) {
    engine().lifecycle().set_node_parent(*this, parent);
}

// Ancestors multiply on the left: parent P and grandparent G give G * P * local. The walk uses
// parent(), so the scene root's transform takes no part for nodes below it.
glm::mat4 Node::world_matrix() const {
    glm::mat4 m = local_.matrix();
    for (const Node* p = parent(); p; p = p->parent())
        m = p->local_.matrix() * m;
    return m;
}

glm::vec3 Node::position() const {
    // A top-level node's matrix carries its position as it is (+ 0 as the matrix product turns -0 into 0).
    if (!parent()) return local_.position + glm::vec3(0.0f);
    return glm::vec3(world_matrix()[3]);
}

// Brings the world point into the parent's space, which needs a parent world matrix that can be
// inverted.
void Node::set_position(glm::vec3 world_position) {
    const Node* p = parent();
    const glm::vec3 position =
        p ? glm::vec3(glm::inverse(p->world_matrix()) * glm::vec4(world_position, 1.0f)) : world_position;
    // Setting the pose it already has is no move (movers set theirs every frame, standing still or not).
    if (position != local_.position) note_moved();
    local_.position = position;
}

glm::quat Node::rotation() const {
    glm::quat q = local_.rotation;
    for (const Node* p = parent(); p; p = p->parent())
        q = p->local_.rotation * q;
    return q;
}

void Node::set_rotation(glm::quat world_rotation) {
    const Node* p = parent();
    const glm::quat rotation =
        p ? glm::normalize(glm::inverse(p->rotation()) * world_rotation) : world_rotation;
    // q and -q turn alike but compare unequal, so a flipped sign still counts as a move.
    if (rotation != local_.rotation) note_moved();
    local_.rotation = rotation;
}

// Multiplies scales axis by axis and ignores rotations: 2 under a parent's 3 gives 6.
glm::vec3 Node::lossy_scale() const {
    glm::vec3 s = local_.scale;
    for (const Node* p = parent(); p; p = p->parent())
        s *= p->local_.scale;
    return s;
}

// Hides the scene root, so its direct children report nullptr as the root itself does. Code that
// must reach the root uses parent_.
Node* Node::parent() const {
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

Node* Node::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t Node::sibling_index() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

Node* Node::find_child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "A//B" and "/A/B" both resolve like "A/B", and an empty path gives
// this node. A name that is not found ends the walk with nullptr.
Node* Node::find(std::string_view relative_path) const {
    const Node* at = this;
    while (!relative_path.empty() && at) {
        auto slash = relative_path.find('/');
        std::string_view part = relative_path.substr(0, slash);
        if (!part.empty()) at = at->find_child(part);
        relative_path =
            slash == std::string_view::npos ? std::string_view{} : relative_path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

std::string Node::path() const {
    if (!parent_) return "/";
    std::string out;
    // Builds from the leaf up: for B under A it holds "/B", then "/A/B". The root's name is left
    // out.
    for (const Node* n = this; n->parent_; n = n->parent_)
        out.insert(0, "/" + n->name_);
    return out;
}

Node& Node::create_child(std::string name) {
    auto child = std::make_unique<Node>(*scene_, this, std::move(name));
    Node& ref = *child;
    children_.push_back(std::move(child));
    engine().structure_changed();
    return ref;
}

// Compares descriptions by address, so a class derived from the wanted one does not match, unlike
// in the template version.
Component* Node::get_component(const TypeInfo& type) const {
    for (const auto& component : components_)
        if (&component->type_info() == &type) return component.get();
    return nullptr;
}

Component& Node::add_component(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    Component& ref = *component;
    component->attach(*this);
    components_.push_back(std::move(component));
    if (ref.is_behaviour()) count_behaviours(1);
    engine().structure_changed();
    for (EngineSystem* system : engine().systems())
        system->component_added(ref);
    // Last, once the component is attached, listed, counted and known to each system.
    if (ref.is_behaviour()) engine().lifecycle().behaviour_added(static_cast<Behaviour&>(ref));
    return ref;
}

// Gives nullptr for a scene root. Otherwise the caller owns the whole subtree, and dropping the
// result destroys it.
std::unique_ptr<Node> Node::detach_from_parent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Take ownership out before the erase, which would otherwise destroy this very node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // Must run while parent_ is still set, as it walks the old ancestors.
    parent_->count_behaviours(-static_cast<std::ptrdiff_t>(behaviours_below_));
    parent_ = nullptr;
    note_moved();
    engine().structure_changed();
    return self;
}

// The child must be detached already and must not have this node below it. active_in_hierarchy is
// left as it was until refresh_hierarchy_flag runs.
void Node::adopt(std::unique_ptr<Node> child, std::size_t position) {
    child->parent_ = this;
    child->note_moved();
    // Past the end means append: position 9 among 2 children becomes 2.
    position = std::min(position, children_.size());
    count_behaviours(static_cast<std::ptrdiff_t>(child->behaviours_below_));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), std::move(child));
    engine().structure_changed();
}

std::unique_ptr<Component> Node::remove_component(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (owned->is_behaviour()) count_behaviours(-1);
    engine().structure_changed();
    return owned;
}

// Corrects this node and every ancestor up to the root, so adopting a subtree with 3 behaviours
// adds 3 at each level.
void Node::count_behaviours(std::ptrdiff_t change) {
    for (Node* n = this; n; n = n->parent_)
        n->behaviours_below_ =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n->behaviours_below_) + change);
}

void Node::refresh_hierarchy_flag() {
    const bool was = active_in_hierarchy_;
    // Set before the children are visited, since each child reads its parent's flag.
    active_in_hierarchy_ = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    if (active_in_hierarchy_ != was) ++activity_epoch_;
    for (auto& c : children_)
        c->refresh_hierarchy_flag();
}

} // namespace yearling
