#include "app/window/sky_dome.hpp"

#include "app/window/core/shapes.hpp"
#include "app/window/world_shaders.hpp"

namespace yearling {

SkyDome::SkyDome() : shader_(shaders::kSkyVertex, shaders::kSkyFragment) {
    MeshData sphere = sphere_mesh(24, 16);
    // Seen from inside: turn the triangles round.
    for (std::size_t i = 0; i + 2 < sphere.indices.size(); i += 3)
        std::swap(sphere.indices[i + 1], sphere.indices[i + 2]);
    dome_ = std::make_unique<GpuMesh>(sphere);
}

void SkyDome::draw(const glm::mat4& view, const glm::mat4& projection, const SkyColors& colors,
                   glm::vec3 to_sun, glm::vec4 screen_tint) {
    glm::mat4 rotation = view;
    rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f); // the sky stays with the eye
    shader_.use();
    shader_.set("u_view_proj_rotation", projection * rotation);
    shader_.set("u_zenith", colors.zenith);
    shader_.set("u_horizon", colors.horizon);
    shader_.set("u_ground", colors.ground);
    shader_.set("u_sun", colors.sun);
    shader_.set("u_to_sun", to_sun);
    shader_.set("u_stars", colors.stars);
    shader_.set("u_screen_tint", screen_tint);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    dome_->draw();
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

} // namespace yearling
