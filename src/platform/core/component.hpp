#pragma once
// Component: something attached to a node. Engine components hold data the services act on;
// behaviours (behaviour.hpp) hold the game's code.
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

} // namespace yearling
