/*
 * Fits the canvas into a window by one uniform scale, then maps points either way using that scale
 * and origin.
 */
#include "app/window/core/letterbox.hpp"

#include <algorithm>

#include "platform/devices/canvas.hpp"

namespace yearling {

Letterbox Letterbox::fit(glm::vec2 window_pixels) {
    // Written as negated comparisons so that NaN is turned away too; the default scale of 1 keeps
    // to_canvas from dividing by zero.
    if (!(window_pixels.x > 0.0f) || !(window_pixels.y > 0.0f)) return {};
    Letterbox box;
    // The tighter axis decides: 1280x800 gives min(1, 1.11) = 1, leaving bars of 40 pixels above
    // and below.
    box.scale = std::min(window_pixels.x / kCanvasWidth, window_pixels.y / kCanvasHeight);
    box.size = glm::vec2(kCanvasWidth, kCanvasHeight) * box.scale;
    box.origin = (window_pixels - box.size) * 0.5f;
    return box;
}

glm::vec2 Letterbox::to_canvas(glm::vec2 window_point) const {
    return (window_point - origin) / scale;
}

glm::vec2 Letterbox::to_window(glm::vec2 canvas_point) const {
    return origin + canvas_point * scale;
}

} // namespace yearling
