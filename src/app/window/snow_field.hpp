#pragma once
// SnowField: flakes falling round the camera, moved in the vertex shader so no buffer changes per frame.
#include <glm/mat4x4.hpp>

#include "app/window/gl_shader.hpp"

namespace yearling {

class SnowField {
public:
    SnowField();
    ~SnowField();
    SnowField(const SnowField&) = delete;
    SnowField& operator=(const SnowField&) = delete;

    void draw(const glm::mat4& view_proj, glm::vec3 eye, double seconds, float view_pixels,
              glm::vec4 screen_tint);

private:
    GlShader shader_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLsizei count_ = 0;
};

} // namespace yearling
