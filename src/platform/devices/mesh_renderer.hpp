#pragma once
// MeshRenderer: what the window draws for a node: a primitive shape or a named procedural model.
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    static constexpr const char* type_name = "MeshRenderer";
    static void describe(TypeBuilder<MeshRenderer>& type) {
        type.field("shape", &MeshRenderer::shape)
            .field("model", &MeshRenderer::model)
            .field("color", &MeshRenderer::color)
            .field("material", &MeshRenderer::material)
            .field("enabled", &MeshRenderer::enabled);
    }

    std::string shape = "cube"; // cube, sphere, cylinder, plane, capsule
    std::string model;          // a procedural model name; wins over shape when set
    glm::vec4 color{1.0f};
    std::string material;
    bool enabled = true;
};

} // namespace yearling
