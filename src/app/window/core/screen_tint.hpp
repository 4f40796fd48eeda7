#pragma once
// ScreenTint: plain full-screen images that come first in the UI's draw order (a tint over the 3D view)
// folded into the 3D view's own shading. Blending such an image over every pixel costs a software renderer
// a whole screen of work; mixing its colour into each pixel as it is shaded gives the same picture free.
#include <unordered_set>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yearling {

class Node;

struct ScreenTint {
    glm::vec4 color{0.0f};                  // rgb and how much of it: pixel' = mix(pixel, rgb, a)
    std::unordered_set<const Node*> folded; // the images it stands for; the UI skips them

    void add(glm::vec4 image_color); // one more image blended over what is already tinted
    glm::vec3 apply(glm::vec3 pixel) const;
};

ScreenTint screen_tint(const Node& root); // the leading plain full-screen images below root

} // namespace yearling
