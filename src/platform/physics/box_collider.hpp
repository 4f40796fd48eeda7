#pragma once
// BoxCollider: an axis box around the node for contacts and pointer rays; a trigger only overlaps. A
// non-trigger box is solid: on a node without a dynamic Rigidbody it is a static solid that holds movers (the
// animals' locomotion sweeps its node's solid boxes against them) and hears a collision enter when one runs
// into it. Scenery that should not hold the horse is a trigger or has no collider.
//
// The settings of both classes are written only through their setters (reflection, the console's `set` and
// scene files use the same ones): each write that changes a value tells the physics mirror holding the
// component at once, so that the sync before a ray or a step looks at the changed components only and still
// sees a change made just before it.
#include <cstddef>
#include <utility>

#include "platform/core/reflection.hpp"

namespace yearling {

class BulletMirror;

// Hears a mirrored collider's or body's settings change (the physics mirror).
class SettingsWatch {
public:
    virtual void settings_written(const Component& component) = 0;

protected:
    ~SettingsWatch() = default;
};

class BoxCollider final : public ComponentOf<BoxCollider> {
public:
    static constexpr const char* type_name = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& type) {
        type.property<glm::vec3>("center", &BoxCollider::center, &BoxCollider::set_center)
            .property<glm::vec3>("size", &BoxCollider::size, &BoxCollider::set_size)
            .property<bool>("enabled", &BoxCollider::enabled, &BoxCollider::set_enabled)
            .property<bool>("isTrigger", &BoxCollider::is_trigger, &BoxCollider::set_trigger);
    }

    const glm::vec3& center() const { return center_; } // in the node's space, before its scale
    void set_center(glm::vec3 center) { write(center_, center); }
    const glm::vec3& size() const { return size_; }
    void set_size(glm::vec3 size) { write(size_, size); }
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { write(enabled_, enabled); }
    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger) { write(trigger_, trigger); }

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
    friend class BulletMirror;
    template <class F> void write(F& field, const F& value) {
        if (field == value) return;
        field = value;
        if (watch_) watch_->settings_written(*this);
    }

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    bool enabled_ = true;
    bool trigger_ = false;
    bool rearm_ = false;
    SettingsWatch* watch_ = nullptr; // set while a physics mirror holds this collider
    static inline std::size_t rearms_asked_ = 0;
};

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    static constexpr const char* type_name = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& type) {
        type.property<bool>("isKinematic", &Rigidbody::is_kinematic, &Rigidbody::set_kinematic)
            .property<bool>("useGravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity)
            .property<float>("mass", &Rigidbody::mass, &Rigidbody::set_mass);
    }

    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic) { write(kinematic_, kinematic); }
    bool use_gravity() const { return gravity_; }
    void set_use_gravity(bool gravity) { write(gravity_, gravity); }
    float mass() const { return mass_; }
    void set_mass(float mass) { write(mass_, mass); }

private:
    friend class BulletMirror;
    template <class F> void write(F& field, const F& value) {
        if (field == value) return; // a NaN is never equal, so it is always told
        field = value;
        if (watch_) watch_->settings_written(*this);
    }

    bool kinematic_ = false;
    bool gravity_ = true;
    float mass_ = 1.0f;
    SettingsWatch* watch_ = nullptr; // set while a physics mirror holds this body
};

} // namespace yearling
