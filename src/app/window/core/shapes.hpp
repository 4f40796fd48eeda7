#pragma once
// The primitive shapes a MeshRenderer names, in the sizes the scenes are laid out for: a unit cube and a
// unit-diameter sphere about the origin, a cylinder of diameter 1 and height 1 about the origin, a 1x1
// plane facing up, a capsule of diameter 1 standing from y 0 to 2. Low-poly and flat-shaded where a face
// is flat, so that lighting reads the form.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/window/core/mesh_data.hpp"

namespace yearling {

MeshData cube_mesh();
MeshData sphere_mesh(int segments = 16, int rings = 10);
MeshData cylinder_mesh(int segments = 16);
MeshData cone_mesh(int segments = 12); // diameter 1 at y 0, apex at y 1
MeshData plane_mesh(int cells = 24);   // cells x cells quads
MeshData plane_mesh(int cells_x, int cells_z);
// The grid a plane of this size in metres (x, z) is drawn with: light and fog are worked out per vertex,
// so a big field needs its cells, a trough's water or a paddock does not (each needless edge also makes
// the pixels along it pay twice on a software renderer).
glm::ivec2 plane_cells(glm::vec2 size);
// A ring about the z axis of the given radius, its tube of radius `tube`: `steps` round, `sides` round the
// tube, smooth.
MeshData torus_mesh(float radius, float tube, int steps, int sides);
MeshData capsule_mesh(int segments = 16, int rings = 6);
std::optional<MeshData> shape_mesh(std::string_view shape); // nullopt for a name that is no shape
} // namespace yearling
