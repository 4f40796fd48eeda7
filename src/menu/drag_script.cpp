/*
 * Each frame tests the pointer against this node's colliders, updates the grip from the result,
 * and moves the node only if it is touched or held.
 */
#include "menu/drag_script.hpp"

#include "menu/drag_geometry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/camera_ray.hpp"

namespace yearling {

void DragScript::start() {
    place();
    held_ = engine().input().pointer_down(); // made by a press: it comes up in hand
}

void DragScript::update() {
    const Input& input = engine().input();
    const Camera* camera = main_camera(engine().scene());
    const bool on = camera && pointer_on_colliders(*camera, input.pointer(), node());
    // Releasing the pointer always clears the grip; a press that began elsewhere takes hold once
    // it slides onto the collider.
    held_ = input.pointer_down() && (held_ || on);
    if (!on && !held_) return;
    place();
    if (on) log().write(node().compare_tag("Food") ? "food...." : "food.... done");
}

void DragScript::place() {
    const Camera* camera = main_camera(engine().scene());
    if (!camera) return;
    // With the camera at z = -1, food gets depth 4.1.
    const float depth = (node().compare_tag("Food") ? kFoodDepth : kOtherDepth) - camera->node().position().z;
    if (auto point = canvas_point_at_depth(*camera, engine().input().pointer(), depth))
        node().set_position(*point);
}

} // namespace yearling
