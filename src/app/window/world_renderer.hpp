#pragma once
// WorldRenderer: the 3D view of the running scene through its main camera: the sky, every enabled mesh
// renderer on an active node (posed by its animator), fog and light from the scene's render settings,
// shadows at high quality, falling snow. The quality level sets the render scale, shadows and the draw
// distance; the camera's per-layer cull distances drop far small things sooner.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "app/window/core/letterbox.hpp"
#include "app/window/core/pose_easing.hpp"
#include "app/window/gl_shader.hpp"
#include "app/window/model_cache.hpp"
#include "app/window/render_target.hpp"
#include "app/window/sky_dome.hpp"
#include "app/window/snow_field.hpp"

namespace yearling {

class Camera;
class Engine;
class Log;
class Node;

class WorldRenderer {
public:
    explicit WorldRenderer(Log& log); // with the GL context current
    // screen_tint: the UI's leading full-screen tint, mixed into every pixel of the view (ScreenTint).
    void draw(Engine& engine, const Letterbox& box, glm::ivec2 drawable, glm::vec4 screen_tint);
    std::size_t last_draw_count() const { return draws_.size(); }

private:
    struct Draw {
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::vec4 tint;
        glm::vec4 grain; // the surface pattern's uniforms
        float checker;
        glm::vec2 offset;
        float glow;
        float distance; // from the eye, for sorting see-through things
    };
    void collect(Engine& engine, const Node& node, const Camera& camera, glm::vec3 eye, float far);
    void add_renderer(Engine& engine, const Node& node, float distance);
    void draw_meshes(const glm::mat4& view_proj, const glm::mat4& light_matrix, glm::vec3 eye, bool shadows,
                     Engine& engine, glm::vec4 screen_tint, bool see_through); // solid, or see-through
    void draw_shadow_map(const glm::mat4& light_matrix);

    Log& log_;
    ModelCache models_;
    GlShader mesh_shader_;
    GlShader shadowed_shader_;
    GlShader depth_shader_;
    SkyDome sky_;
    SnowField snow_;
    RenderTarget scaled_{RenderTarget::Kind::ColorDepth};
    RenderTarget shadow_map_{RenderTarget::Kind::DepthOnly};
    std::vector<Draw> draws_;
    PoseEasing easing_; // eating and the like, eased in and out per animator
    bool snowing_ = false;
};

} // namespace yearling
