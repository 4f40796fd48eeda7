#pragma once
// BoxCollider: an axis box around the node for contacts and pointer rays; a trigger only overlaps. A
// non-trigger box is solid: on a node without a dynamic Rigidbody it is a static solid that holds movers (the
// animals' locomotion sweeps its node's solid boxes against them) and hears a collision enter when one runs
// into it. Scenery that should not hold the horse is a trigger or has no collider.
#include <cstddef>
#include <utility>

#include "platform/core/reflection.hpp"

namespace yearling {

class BoxCollider final : public ComponentOf<BoxCollider> {
public:
    static constexpr const char* type_name = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& type) {
        type.field("center", &BoxCollider::center)
            .field("size", &BoxCollider::size)
            .field("enabled", &BoxCollider::enabled)
            .field("isTrigger", &BoxCollider::isTrigger);
    }

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool enabled = true;
    bool isTrigger = false;

    ~BoxCollider() override {
        if (rearm_) --rearms_asked_;
    }

    // The next physics phase ends every open trigger contact of this node and begins it again at once.
    void request_rearm() {
        if (!std::exchange(rearm_, true)) ++rearms_asked_;
    }
    bool rearm_requested() const { return rearm_; }
    bool take_rearm() { // for the physics world
        if (!std::exchange(rearm_, false)) return false;
        --rearms_asked_;
        return true;
    }
    // Colliders of every engine with a request not yet taken: none, and a phase need not look for one.
    static std::size_t rearms_asked() { return rearms_asked_; }

private:
    bool rearm_ = false;
    static inline std::size_t rearms_asked_ = 0;
};

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    static constexpr const char* type_name = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& type) {
        type.field("isKinematic", &Rigidbody::isKinematic)
            .field("useGravity", &Rigidbody::useGravity)
            .field("mass", &Rigidbody::mass);
    }

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
};

} // namespace yearling
