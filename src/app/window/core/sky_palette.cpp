/*
 * Picks the sky's colours from a fixed set for known names, ignoring the material, and otherwise
 * shades them from one base colour.
 */
#include "app/window/core/sky_palette.hpp"

#include <glm/common.hpp>

namespace yearling {

SkyColors sky_colors(std::string_view skybox, std::optional<glm::vec3> material_color) {
    if (skybox == "SkyDay")
        return {{0.24f, 0.5f, 0.88f}, {0.72f, 0.86f, 0.98f}, {0.5f, 0.58f, 0.5f}, {1.0f, 0.96f, 0.8f}};
    if (skybox == "SkySunset" || skybox == "SkyDusk")
        return {{0.3f, 0.27f, 0.55f}, {0.98f, 0.6f, 0.36f}, {0.45f, 0.3f, 0.25f}, {1.0f, 0.78f, 0.4f}};
    if (skybox == "SkyNight")
        return {{0.02f, 0.03f, 0.1f}, {0.1f, 0.14f, 0.28f}, {0.04f, 0.05f, 0.08f}, {0.7f, 0.75f, 0.9f}, 1.0f};
    if (skybox == "SkyWinter")
        return {{0.45f, 0.6f, 0.82f}, {0.86f, 0.9f, 0.95f}, {0.75f, 0.78f, 0.82f}, {1.0f, 1.0f, 0.95f}};
    // For the default red of 0.55 the zenith gets 0.33, the horizon about 0.75 and the ground
    // 0.275. No stars show.
    const glm::vec3 base = material_color.value_or(glm::vec3(0.55f, 0.72f, 0.92f));
    return {base * 0.6f, glm::mix(base, glm::vec3(1.0f), 0.45f), base * 0.5f, glm::vec3(1.0f, 0.95f, 0.85f)};
}

} // namespace yearling
