/*
 * Works out the pixel size of the 3D view from its place in the window and the render scale.
 */
#include "app/window/core/render_scale.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace yearling {

bool is_scaled(float render_scale) {
    return render_scale < 0.999f;
}

glm::ivec2 scaled_view_size(glm::ivec2 view, float render_scale) {
    if (!is_scaled(render_scale)) return glm::max(view, glm::ivec2(1));
    // A zero or negative scale still draws at a twentieth of each side.
    const float scale = std::clamp(render_scale, 0.05f, 1.0f);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(view.x) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(view.y) * scale)))};
}

} // namespace yearling
