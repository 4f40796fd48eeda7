#include "platform/physics/camera_ray.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/node.hpp"
#include "platform/core/scene.hpp"
#include "platform/devices/camera.hpp"

namespace yearling {

namespace {

constexpr float kAspect = kCanvasWidth / kCanvasHeight;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The camera's eye and the glm::lookAt basis: forward, right (forward x up) and the true up; the right and
// up vectors are scaled to the half extents of the view at one unit in front of the eye.
struct Lens {
    glm::vec3 eye;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
};

std::optional<Lens> lens_of(const Camera& camera) {
    const float fov = camera.fieldOfView;
    if (!std::isfinite(fov) || fov <= 0.0f || fov >= 180.0f) return std::nullopt;
    const Node& node = camera.node();
    const glm::quat turn = node.rotation();
    Lens lens;
    lens.eye = node.position();
    lens.forward = glm::normalize(turn * glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 right = glm::normalize(glm::cross(lens.forward, turn * glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 up = glm::cross(right, lens.forward);
    const float half_height = std::tan(glm::radians(fov) * 0.5f);
    lens.right = right * (half_height * kAspect);
    lens.up = up * half_height;
    if (!finite(lens.eye) || !finite(lens.forward) || !finite(lens.right) || !finite(lens.up))
        return std::nullopt;
    return lens;
}

// The node's place among its siblings (a top-level node's among the others).
std::size_t place_of(const Node& node) {
    const Node* parent = node.parent();
    const auto& siblings = parent ? parent->children() : node.scene().root().children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &node) return i;
    return siblings.size();
}

// a comes before b in the tree's order (a parent before its children, children in order).
bool before(const Node& a, const Node& b) {
    std::vector<const Node*> from_a, from_b; // each from the node up to its top-level node
    for (const Node* at = &a; at; at = at->parent())
        from_a.push_back(at);
    for (const Node* at = &b; at; at = at->parent())
        from_b.push_back(at);
    auto ia = from_a.rbegin();
    auto ib = from_b.rbegin();
    for (; ia != from_a.rend() && ib != from_b.rend(); ++ia, ++ib)
        if (*ia != *ib) return place_of(**ia) < place_of(**ib);
    return ia == from_a.rend() && ib != from_b.rend(); // an ancestor comes first
}

} // namespace

Camera* main_camera(const Scene& scene) {
    // The first in tree order of the scene's main cameras on active nodes, each the first camera of its
    // node, found among the few cameras alive rather than by a walk over every node.
    const TypeInfo& camera_type = type_of<Camera>();
    Camera* found = nullptr;
    for (Camera* camera : Camera::live()) {
        if (!camera->isMain || !camera->attached()) continue;
        const Node& node = camera->node();
        if (&node.scene() != &scene || node.is_scene_root() || !node.active_in_hierarchy() ||
            node.get_component(camera_type) != camera)
            continue;
        if (!found || before(node, found->node())) found = camera;
    }
    return found;
}

std::optional<Ray> canvas_ray(const Camera& camera, glm::vec2 canvas) {
    const float near = camera.nearClip;
    if (!std::isfinite(canvas.x) || !std::isfinite(canvas.y) || !std::isfinite(near) || near <= 0.0f)
        return std::nullopt;
    const auto lens = lens_of(camera);
    if (!lens) return std::nullopt;
    const float ndc_x = canvas.x / kCanvasWidth * 2.0f - 1.0f;
    const float ndc_y = 1.0f - canvas.y / kCanvasHeight * 2.0f;
    const glm::vec3 through = lens->forward + lens->right * ndc_x + lens->up * ndc_y;
    return Ray{lens->eye + through * near, glm::normalize(through)};
}

std::optional<glm::vec2> canvas_point(const Camera& camera, glm::vec3 world) {
    const auto lens = lens_of(camera);
    if (!lens || !finite(world)) return std::nullopt;
    const glm::vec3 offset = world - lens->eye;
    const float depth = glm::dot(offset, lens->forward);
    if (!(depth > 0.0f)) return std::nullopt;
    // right and up are scaled by the view's half extents, so divide by their squared lengths.
    const float ndc_x = glm::dot(offset, lens->right) / (glm::dot(lens->right, lens->right) * depth);
    const float ndc_y = glm::dot(offset, lens->up) / (glm::dot(lens->up, lens->up) * depth);
    return glm::vec2((ndc_x + 1.0f) * 0.5f * kCanvasWidth, (1.0f - ndc_y) * 0.5f * kCanvasHeight);
}

} // namespace yearling
