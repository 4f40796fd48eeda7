#pragma once
// Model: a procedural mesh in parts that move on their own joints. A node faces +Z with +Y up and stands
// on y 0; a part's mesh is in the model's space and turns about its pivot when the pose moves its joint.
#include <array>
#include <cstddef>
#include <vector>

#include "app/window/core/mesh_data.hpp"

namespace yearling {

enum class Joint { Body, Head, LegFrontLeft, LegFrontRight, LegBackLeft, LegBackRight, Tail, Spinner, Count };
inline constexpr std::size_t kJointCount = static_cast<std::size_t>(Joint::Count);

struct ModelPart {
    Joint joint = Joint::Body;
    glm::vec3 pivot{0.0f}; // the point the part turns about
    MeshData mesh;
};

struct Model {
    std::vector<ModelPart> parts; // at most one part per joint
    float height = 1.0f;          // of the standing model at scale 1, for lying down and effects
    bool animal = false;          // legs and head that walk, eat and fall
};

} // namespace yearling
