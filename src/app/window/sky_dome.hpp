#pragma once
// SkyDome: the gradient sky behind everything, coloured by the scene's skybox name, with the sun's disc
// and, at night, the stars. The gradient is worked out per vertex of the dome; the disc and the stars are
// drawn over only the pixels they cover.
#include <memory>

#include <glm/mat4x4.hpp>

#include "app/window/core/sky_palette.hpp"
#include "app/window/gl_shader.hpp"
#include "app/window/gpu_mesh.hpp"

namespace yearling {

class SkyDome {
public:
    SkyDome();
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    void draw(const glm::mat4& view, const glm::mat4& projection, const SkyColors& colors, glm::vec3 to_sun,
              glm::vec4 screen_tint);

private:
    GlShader shader_;
    GlShader sun_shader_;
    GlShader star_shader_;
    std::unique_ptr<GpuMesh> dome_;
    std::unique_ptr<GpuMesh> disc_; // a cap round +Z, turned to the sun
    GLuint stars_vao_ = 0;
    GLuint stars_vbo_ = 0;
    GLsizei star_count_ = 0;
};

} // namespace yearling
