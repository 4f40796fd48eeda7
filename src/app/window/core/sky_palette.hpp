#pragma once
// SkyPalette: the colours of a gradient sky dome, by the skybox's name; a name the palette does not know
// takes its colours from the skybox material's colour.
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace yearling {

struct SkyColors {
    glm::vec3 zenith;
    glm::vec3 horizon;
    glm::vec3 ground;
    glm::vec3 sun;      // the glow around the sun
    float stars = 0.0f; // 0..1: how many stars show (night)
};

SkyColors sky_colors(std::string_view skybox, std::optional<glm::vec3> material_color);

} // namespace yearling
