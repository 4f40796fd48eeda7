/*
 * Joins one mesh onto another under a transform, and paints a whole mesh one colour. append copies
 * the other mesh's vertices behind those already here, then its triangles with their indices
 * shifted to match.
 */
#include "app/window/core/mesh_data.hpp"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace yearling {

void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    // Must be read before the vertices are added: with 24 already here, the other mesh's index 0
    // becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface when the scale differs
    // between axes.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex moved = v;
        moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normal_matrix * v.normal;
        const float length = glm::length(n);
        // A normal that comes out with no length keeps its old direction instead of dividing by
        // zero.
        moved.normal = length > 0.0f ? n / length : v.normal;
        vertices.push_back(moved);
    }
    indices.reserve(indices.size() + other.indices.size());
    // One or two leftover indices that make no whole triangle are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::set_color(glm::vec4 color) {
    for (Vertex& v : vertices)
        v.color = color;
}

} // namespace yearling
