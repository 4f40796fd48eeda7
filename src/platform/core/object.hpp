#pragma once
// Base of nodes and components: registered while it lives, so handles to it can tell when it is gone.
#include "platform/core/object_registry.hpp"

namespace yearling {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (registry_) registry_->remove(id_);
    }

    ObjectId id() const { return id_; }
    ObjectRegistry* registry() const { return registry_; }

protected:
    void register_in(ObjectRegistry& registry) {
        registry_ = &registry;
        id_ = registry.add(*this);
    }

private:
    ObjectRegistry* registry_ = nullptr;
    ObjectId id_;
};

} // namespace yearling
