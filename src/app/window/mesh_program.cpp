/*
 * Compiles the shared mesh shaders for one feature set, then looks up their per-draw uniforms;
 * shader is declared first in the class, so it exists before the look-ups.
 */
#include "app/window/mesh_program.hpp"

#include <string>

#include "app/window/core/mesh_features.hpp"
#include "app/window/core/noise_texels.hpp"
#include "app/window/world_shaders.hpp"

namespace yearling {

namespace {

// GLSL wants the version line first, so the defines go after it. The added ".0" makes the count a
// float: 32 becomes 32.0.
std::string with_header(const char* source, unsigned features) {
    return "#version 330 core\n#define NOISE_CELLS " + std::to_string(kNoiseCells) + ".0\n" +
           mesh_defines(features) + source;
}

} // namespace

MeshProgram::MeshProgram(unsigned features)
    : shader(with_header(shaders::kMeshVertex, features).c_str(),
             with_header(shaders::kMeshFragment, features).c_str()),
      model(shader.uniform("u_model")), normal_matrix(shader.uniform("u_normal_matrix")),
      tint(shader.uniform("u_tint")), alpha(shader.uniform("u_alpha")), glow(shader.uniform("u_glow")),
      grain(shader.uniform("u_grain")), offset(shader.uniform("u_offset")) {}

} // namespace yearling
