/*
 * Assembles a model shape by shape: part chooses the target, add and limb bake coloured,
 * transformed copies into its mesh, and finish hands the result over and resets the builder.
 */
#include "app/window/core/model_builder.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/core/shapes.hpp"

namespace yearling {

// The pivot counts only when the joint's part is created; selecting the same joint again keeps the
// first pivot.
ModelBuilder& ModelBuilder::part(Joint joint, glm::vec3 pivot) {
    auto it = std::find_if(model_.parts.begin(), model_.parts.end(),
                           [joint](const ModelPart& p) { return p.joint == joint; });
    if (it == model_.parts.end()) {
        model_.parts.push_back({joint, pivot, {}});
        // push_back may move the parts in memory, so the pointer is taken again after it; nothing
        // else here grows the list.
        current_ = &model_.parts.back();
    } else {
        current_ = &*it;
    }
    return *this;
}

ModelBuilder& ModelBuilder::add(const MeshData& mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                                glm::vec3 euler_degrees) {
    // Shapes added before any part call go to the Body, with its pivot at the origin.
    if (!current_) part(Joint::Body);
    MeshData coloured = mesh;
    coloured.set_color(color);
    // Built so that a vertex is scaled first, then turned, then moved; another order would shear
    // the shape or swing it off its place.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = m * glm::mat4_cast(glm::quat(glm::radians(euler_degrees)));
    m = glm::scale(m, scale);
    current_->mesh.append(coloured, m);
    return *this;
}

ModelBuilder& ModelBuilder::limb(glm::vec3 from, glm::vec3 to, float thickness, glm::vec4 color) {
    if (!current_) part(Joint::Body);
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // Coinciding ends give no direction to turn to, and the division below would fail, so nothing
    // is added.
    if (length <= 0.0f) return *this;
    static const MeshData kCylinder = cylinder_mesh(8);
    MeshData coloured = kCylinder;
    coloured.set_color(color);
    // Turn the cylinder's y axis onto the segment.
    const glm::quat turn(glm::vec3(0.0f, 1.0f, 0.0f), span / length);
    // The cylinder sits at the segment's midpoint and is stretched along its own y axis before it
    // is turned.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn);
    m = glm::scale(m, glm::vec3(thickness, length, thickness));
    current_->mesh.append(coloured, m);
    return *this;
}

Model ModelBuilder::finish(float height, bool animal) {
    Model done = std::move(model_);
    done.height = height;
    done.animal = animal;
    // Leaves a moved-from model cleanly empty, and the pointer must go with it since its part now
    // belongs to the result.
    model_ = {};
    current_ = nullptr;
    return done;
}

} // namespace yearling
