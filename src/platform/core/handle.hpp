#pragma once
// Handle<T>: a reference to a node or component that reads as gone once its target is destroyed.
// get() is the only way in; a gone handle yields nullptr, never a dangling pointer.
#include <string_view>
#include <type_traits>

#include "platform/core/object.hpp"

namespace yearling {

void log_gone_reference(ObjectRegistry& registry, std::string_view what);

template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* target) { // NOLINT: implicit from a pointer, as a reference field is assigned
        if (target && target->registry()) {
            registry_ = target->registry();
            id_ = target->id();
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (!registry_) return nullptr;
        return static_cast<T*>(registry_->find(id_));
    }
    // get() that writes a log line naming `what` when the handle was set but its target is gone.
    T* use(std::string_view what) const {
        T* target = get();
        if (!target && registry_) log_gone_reference(*registry_, what);
        return target;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool is_set() const { return registry_ != nullptr; } // was ever given a target, gone or not
    ObjectId id() const { return id_; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    ObjectRegistry* registry_ = nullptr;
    ObjectId id_;
};

} // namespace yearling
