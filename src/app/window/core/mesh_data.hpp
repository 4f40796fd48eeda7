#pragma once
// MeshData: triangles on the CPU, before they go to the GPU. A vertex's colour alpha says how much the
// renderer's own colour (its material or colour field) tints it: 1 for a coat or a plain shape, 0 for
// fixed details such as eyes, hooves or a saddle blanket.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yearling {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f}; // rgb, and the tint weight in a
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside

    void append(const MeshData& other, const glm::mat4& transform); // normals follow the transform
    void set_color(glm::vec4 color);                                // every vertex
    bool empty() const { return indices.empty(); }
};

} // namespace yearling
