#pragma once
// ViewFrustum: the six planes of what the camera sees, for leaving out what lies wholly outside before its
// vertices are worked on (a software renderer's vertex stage runs on one thread).
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yearling {

class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& view_proj);
    // false only when the sphere lies wholly outside one of the planes.
    bool sees(glm::vec3 centre, float radius) const;
    // false only when the box (its lowest and highest corners) lies wholly outside one of the planes: for
    // flat, wide things (a field, a batch of ground) a sphere would reach far beyond them.
    bool sees_box(glm::vec3 low, glm::vec3 high) const;

private:
    std::array<glm::vec4, 6> planes_; // inward normal in xyz, unit length, and the offset in w
};

} // namespace yearling
