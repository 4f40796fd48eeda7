#pragma once
// MeshProgram: the world's mesh program compiled for one set of mesh features, with the locations of the
// uniforms set per draw looked up once.
#include <epoxy/gl.h>

#include "app/window/gl_shader.hpp"

namespace yearling {

class MeshProgram {
public:
    explicit MeshProgram(unsigned features);
    GlShader shader;
    GLint model;
    GLint normal_matrix;
    GLint tint;
    GLint alpha;
    GLint glow;
    GLint grain;
    GLint offset;
};

} // namespace yearling
