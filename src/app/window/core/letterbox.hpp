#pragma once
// Letterbox: where the 1280x720 reference canvas sits in a window of any size. The canvas keeps its 16:9
// shape, scaled to fit and centred, with bars on the spare sides; the 3D view fills the same area, so a
// pointer ray and a drawn widget agree on every point.
#include <glm/vec2.hpp>

namespace yearling {

struct Letterbox {
    glm::vec2 origin{0.0f}; // the canvas's top-left corner, in window pixels (origin top-left)
    glm::vec2 size{0.0f};   // the canvas's extent in window pixels
    float scale = 1.0f;     // window pixels per canvas unit

    static Letterbox fit(glm::vec2 window_pixels);     // a zero or negative size gives a zero box of scale 1
    glm::vec2 to_canvas(glm::vec2 window_point) const; // may fall outside 0..1280 x 0..720 in the bars
    glm::vec2 to_window(glm::vec2 canvas_point) const;
};

} // namespace yearling
