#pragma once
// WorldRenderer: the 3D view of the running scene through its main camera: the sky, every enabled mesh
// renderer on an active node (posed by its animator), fog and light from the scene's render settings,
// shadows at high quality, falling snow. The quality level sets the render scale, shadows and the draw
// distance; the camera's per-layer cull distances drop far small things sooner. Still scenery is drawn
// from merged batches, a few draws per look.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "app/window/core/letterbox.hpp"
#include "app/window/core/pose_easing.hpp"
#include "app/window/gl_shader.hpp"
#include "app/window/mesh_program.hpp"
#include "app/window/model_cache.hpp"
#include "app/window/render_target.hpp"
#include "app/window/scenery_batches.hpp"
#include "app/window/sky_dome.hpp"
#include "app/window/snow_field.hpp"

namespace yearling {

class Camera;
class Engine;
class Log;
class Node;
class ViewFrustum;

class WorldRenderer {
public:
    explicit WorldRenderer(Log& log); // with the GL context current
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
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
        float distance;         // from the eye to its centre, for sorting
        float radius;           // of its bounding sphere in the world
        unsigned features;      // the mesh program it is drawn with
        std::uint64_t node = 0; // a node's own draw (0: a batch's)
    };
    void collect(Engine& engine, const Node& node, const Camera& camera, glm::vec3 eye, float far,
                 bool shadows);
    void add_renderer(Engine& engine, const Node& node, float distance, float reach, bool shadows);
    void add_batches(const Camera& camera, glm::vec3 eye, float far, bool shadows);
    void draw_meshes(const glm::mat4& view_proj, const glm::mat4& light_matrix, glm::vec3 eye, bool shadows,
                     Engine& engine, glm::vec4 screen_tint, bool see_through); // solid, or see-through
    void draw_shadow_map(const glm::mat4& light_matrix);
    MeshProgram& program(unsigned features);

    Log& log_;
    ModelCache models_;
    std::array<std::unique_ptr<MeshProgram>, 16> programs_; // by mesh features, made on first use
    GlShader depth_shader_;
    GLuint noise_ = 0; // the surface patterns' noise texture
    SceneryBatches batches_;
    SkyDome sky_;
    SnowField snow_;
    RenderTarget scaled_{RenderTarget::Kind::ColorDepth};
    RenderTarget shadow_map_{RenderTarget::Kind::DepthOnly};
    std::vector<Draw> draws_;
    PoseEasing easing_; // eating and the like, eased in and out per animator
    bool snowing_ = false;
    const ViewFrustum* frustum_ = nullptr; // while collecting: what lies outside is left out
};

} // namespace yearling
