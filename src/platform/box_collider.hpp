/*
 * Two components of plain data, whose values can be reached by field name through describe();
 * neither moves or tests anything itself.
 */
#pragma once
// BoxCollider: an axis box around the node for contacts and pointer rays; a trigger only overlaps.
#include "platform/reflection.hpp"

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

    // The defaults make a solid cube, one unit a side, with no offset.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool enabled = true;
    bool isTrigger = false;
};

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    static constexpr const char* type_name = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& type) {
        type.field("isKinematic", &Rigidbody::isKinematic)
            .field("useGravity", &Rigidbody::useGravity)
            .field("mass", &Rigidbody::mass);
    }

    // Dynamic unless set: a node with a non-kinematic body is no static solid to a SolidMover,
    // even if its collider is not a trigger.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
};

} // namespace yearling
