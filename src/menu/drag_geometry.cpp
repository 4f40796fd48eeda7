/*
 * Answers two pointer questions by way of a ray from the camera through a canvas point. One scales
 * that ray to reach a given view depth; the other walks a node's subtree and tests the ray against
 * its boxes. Each box is tested in its node's own space, where its sides line up with the axes.
 * Without a ray, the first gives no point and the second gives false.
 */
#include "menu/drag_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/node.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/camera_ray.hpp"

namespace yearling {

namespace {

// The slab test of a ray (in the box's own space) against the box from lo to hi: does it pass through the
// box anywhere at or ahead of its origin?
bool ray_meets_box(glm::vec3 origin, glm::vec3 direction, glm::vec3 lo, glm::vec3 hi) {
    // Starting at 0 rejects boxes wholly behind the origin and accepts an origin inside the box.
    // From z = -5 along +z, a box from -1 to 1 is entered at 4 and left at 6.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it must already lie between
        // them; this also avoids dividing by nearly 0.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float near = (lo[axis] - origin[axis]) / direction[axis];
        float far = (hi[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

bool ray_meets_collider(const Node& node, const BoxCollider& box, glm::vec3 origin, glm::vec3 direction) {
    const glm::mat4 to_local = glm::inverse(node.world_matrix());
    const glm::vec3 local_origin(to_local * glm::vec4(origin, 1.0f));
    // The 0 keeps translation out of the direction. It is not normalised again, as the slab test
    // only compares distances along the same ray.
    const glm::vec3 local_direction(to_local * glm::vec4(direction, 0.0f));
    const glm::vec3 half = glm::abs(box.size()) * 0.5f;
    if (!std::isfinite(local_origin.x + local_origin.y + local_origin.z)) return false; // a zero scale
    return ray_meets_box(local_origin, local_direction, box.center() - half, box.center() + half);
}

bool ray_meets_subtree(const Node& node, glm::vec3 origin, glm::vec3 direction) {
    // An inactive node rules out its whole subtree.
    if (!node.active_in_hierarchy()) return false;
    for (const auto& component : node.components())
        if (const auto* box = dynamic_cast<const BoxCollider*>(component.get()); box && box->enabled())
            if (ray_meets_collider(node, *box, origin, direction)) return true;
    for (const auto& child : node.children())
        if (ray_meets_subtree(*child, origin, direction)) return true;
    return false;
}

} // namespace

std::optional<glm::vec3> canvas_point_at_depth(const Camera& camera, glm::vec2 canvas, float depth) {
    const auto ray = canvas_ray(camera, canvas);
    if (!ray || !std::isfinite(depth)) return std::nullopt;
    const Node& eye = camera.node();
    const glm::vec3 forward = glm::normalize(eye.rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
    const float along = glm::dot(ray->direction, forward); // the ray's cosine to the view axis, above 0
    if (!(along > 0.0f)) return std::nullopt;
    // Dividing by the cosine turns depth into ray length: depth 4 at cosine 0.8 is 5 units along
    // the ray.
    return eye.position() + ray->direction * (depth / along);
}

bool pointer_on_colliders(const Camera& camera, glm::vec2 canvas, const Node& node) {
    const auto ray = canvas_ray(camera, canvas);
    return ray && ray_meets_subtree(node, ray->origin, ray->direction);
}

} // namespace yearling
