#pragma once
// RenderTarget: an off-screen colour and depth buffer, for drawing the 3D view at a lower render scale and
// stretching it over the view afterwards; and, depth only, the shadow map.
#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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
    void blit_to_screen(glm::ivec4 viewport) const; // colour, stretched into x, y, w, h of the window

private:
    void release();
    Kind kind_;
    glm::ivec2 size_{0};
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

} // namespace yearling
