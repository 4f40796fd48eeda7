#pragma once
// RenderTarget: an off-screen colour and depth buffer, for drawing the 3D view (at the quality's render
// scale) and copying or stretching it over its place in the window afterwards; and, depth only, the
// shadow map.
#include <memory>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/window/gl_shader.hpp"

namespace yearling {

class RenderTarget {
public:
    enum class Kind { ColorDepth, DepthOnly };
    explicit RenderTarget(Kind kind) : kind_(kind) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void ensure(glm::ivec2 size); // (re)allocates when the size changed
    void bind() const;            // draw into it, over its whole size
    glm::ivec2 size() const { return size_; }
    GLuint depth_texture() const { return depth_; }
    void blit_to_screen(glm::ivec4 viewport); // colour, copied or stretched into x, y, w, h of the window

private:
    void release();
    Kind kind_;
    std::unique_ptr<GlShader> stretch_; // made on the first stretch
    GLuint stretch_vao_ = 0;
    glm::ivec2 size_{0};
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

} // namespace yearling
