#pragma once
// SkyDome: the gradient sky behind everything, coloured by the scene's skybox name.
#include <memory>

#include <glm/mat4x4.hpp>

#include "app/window/core/sky_palette.hpp"
#include "app/window/gl_shader.hpp"
#include "app/window/gpu_mesh.hpp"

namespace yearling {

class SkyDome {
public:
    SkyDome();
    void draw(const glm::mat4& view, const glm::mat4& projection, const SkyColors& colors, glm::vec3 to_sun,
              glm::vec4 screen_tint);

private:
    GlShader shader_;
    std::unique_ptr<GpuMesh> dome_;
};

} // namespace yearling
