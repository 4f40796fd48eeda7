#pragma once
// RenderScale: the size the 3D view is drawn at before it is stretched over its place in the window; the
// quality level's render scale of each side, at least one pixel. The UI is drawn at full size after.
#include <glm/vec2.hpp>

namespace yearling {

glm::ivec2 scaled_view_size(glm::ivec2 view, float render_scale);
bool is_scaled(float render_scale); // false: drawn straight into the window

} // namespace yearling
