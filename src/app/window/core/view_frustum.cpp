/*
 * Takes the six clip planes out of a view-projection matrix and tests spheres and boxes against
 * them one by one. A shape is refused only when a single plane has all of it outside, so one near
 * a corner of the view may pass without being visible.
 */
#include "app/window/core/view_frustum.hpp"

#include <glm/geometric.hpp>

namespace yearling {

ViewFrustum::ViewFrustum(const glm::mat4& view_proj) {
    // Rows of the matrix added to and taken from its last row give the clip planes.
    const glm::vec4 x{view_proj[0][0], view_proj[1][0], view_proj[2][0], view_proj[3][0]};
    const glm::vec4 y{view_proj[0][1], view_proj[1][1], view_proj[2][1], view_proj[3][1]};
    const glm::vec4 z{view_proj[0][2], view_proj[1][2], view_proj[2][2], view_proj[3][2]};
    const glm::vec4 w{view_proj[0][3], view_proj[1][3], view_proj[2][3], view_proj[3][3]};
    // A point is in view when x, y and z each lie in -w..w, so w + x >= 0 is one side, w - x >= 0
    // the other.
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : planes_) {
        // Dividing all four numbers by the normal's length turns the plane equation into a true
        // distance, which sees compares with the radius.
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool ViewFrustum::sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

bool ViewFrustum::sees_box(glm::vec3 low, glm::vec3 high) const {
    for (const glm::vec4& plane : planes_) {
        // The corner furthest along the plane's inward normal.
        const glm::vec3 corner{plane.x >= 0.0f ? high.x : low.x, plane.y >= 0.0f ? high.y : low.y,
                               plane.z >= 0.0f ? high.z : low.z};
        // If even this corner is behind the plane, the whole box is.
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

} // namespace yearling
