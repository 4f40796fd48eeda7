// Rays through the physics world: candidates from Bullet's broadphase, each box then tested exactly.
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/physics_world.hpp"

namespace yearling {

namespace {

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An infinite max_distance passes and means no limit, while NaN or a negative one fails. A zero,
// infinite or NaN length fails too, so callers can divide by it.
bool usable_ray(glm::vec3 origin, float length, float max_distance) {
    return finite(origin) && std::isfinite(length) && length > 0.0f && !std::isnan(max_distance) &&
           max_distance >= 0.0f;
}

} // namespace

// The direction may have any usable length: (0, 0, 2) is cast as (0, 0, 1), so max_distance does
// not scale with it.
std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance) {
    const float length = glm::length(direction);
    if (!usable_ray(origin, length, max_distance)) return std::nullopt;
    return cast(origin, direction / length, max_distance);
}

// Same checks as raycast, but the last argument limits the cast to solids.
std::optional<RayHit> PhysicsWorld::solid_raycast(glm::vec3 origin, glm::vec3 direction, float max_distance) {
    const float length = glm::length(direction);
    if (!usable_ray(origin, length, max_distance)) return std::nullopt;
    return cast(origin, direction / length, max_distance, true);
}

std::optional<RayHit> PhysicsWorld::pointer_raycast(glm::vec2 canvas) {
    const Camera* camera = main_camera(engine().scene());
    if (!camera) return std::nullopt;
    const auto ray = canvas_ray(*camera, canvas);
    if (!ray) return std::nullopt;
    // A far clip that is not finite and positive puts no limit on the ray, which usable_ray
    // accepts.
    const float far = std::isfinite(camera->farClip) && camera->farClip > 0.0f
                          ? camera->farClip
                          : std::numeric_limits<float>::infinity();
    return raycast(ray->origin, ray->direction, far);
}

} // namespace yearling
