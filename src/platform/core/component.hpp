#pragma once
// Component: something attached to a node. Engine components hold data the services act on;
// behaviours (behaviour.hpp) hold the game's code.
#include <type_traits>

#include "platform/core/object.hpp"

namespace yearling {

class Node;
class Engine;
struct TypeInfo;

class Component : public Object {
public:
    Node& node() const { return *node_; }
    bool attached() const { return node_ != nullptr; } // on a node (from just after it is made)
    Engine& engine() const;
    virtual const TypeInfo& type_info() const = 0; // the class's reflected description
    virtual bool is_behaviour() const { return false; }

private:
    friend class Node;
    void attach(Node& node);
    Node* node_ = nullptr;
};

template <class T> const TypeInfo& type_of();

// Base of engine components: ties the class to its description.
template <class T> class ComponentOf : public Component {
public:
    const TypeInfo& type_info() const final { return type_of<T>(); }
};

template <class T> class BehaviourOf; // behaviour.hpp

// A class no other derives from, described by its own type_of<T>(): a component is one exactly when its
// description is that one, which is much cheaper to ask than a dynamic_cast.
template <class T>
inline constexpr bool is_exact_component_v = std::is_final_v<T> && (std::is_base_of_v<ComponentOf<T>, T> ||
                                                                    std::is_base_of_v<BehaviourOf<T>, T>);

} // namespace yearling
