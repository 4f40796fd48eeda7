#pragma once
// ModelBuilder: puts a model together from primitive shapes, one part per joint.
#include <glm/gtc/quaternion.hpp>

#include "app/window/core/model.hpp"

namespace yearling {

class ModelBuilder {
public:
    // The part later shapes go into, turning about pivot; created on first use.
    ModelBuilder& part(Joint joint, glm::vec3 pivot = glm::vec3(0.0f));
    // Adds `mesh` moved to `at`, scaled and turned (Euler degrees, x then y then z), with a colour whose
    // alpha is the tint weight (1: takes the renderer's colour; 0: keeps its own).
    ModelBuilder& add(const MeshData& mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                      glm::vec3 euler_degrees = glm::vec3(0.0f));
    // A limb of the given thickness from one point to another (a cylinder along the segment).
    ModelBuilder& limb(glm::vec3 from, glm::vec3 to, float thickness, glm::vec4 color);
    Model finish(float height, bool animal); // the model; the builder is empty afterwards

private:
    Model model_;
    ModelPart* current_ = nullptr;
};

// Colours with a tint weight: coat(k) is k times the renderer's colour, fixed(rgb) ignores it.
inline glm::vec4 coat(float shade = 1.0f) {
    return {shade, shade, shade, 1.0f};
}
inline glm::vec4 fixed(float r, float g, float b) {
    return {r, g, b, 0.0f};
}

} // namespace yearling
