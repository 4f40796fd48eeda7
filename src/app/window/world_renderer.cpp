/*
 * Draws the 3D scene for one frame. draw() walks the node tree into draws_, hands still scenery to
 * the batches, sorts the list, and renders the shadow map, solid meshes, sky, see-through meshes
 * and snow in that order before copying the picture to the window. The lists and flags gathered in
 * the walk (draws_, snowing_, frustum_) hold for that frame alone, while models, shader programs,
 * batches and eased poses carry over. An alpha of 0.99 divides solid from see-through throughout,
 * so the batching, sorting, shadow and mesh passes must agree on it.
 */
#include "app/window/world_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "app/window/core/draw_order.hpp"
#include "app/window/core/mesh_features.hpp"
#include "app/window/core/noise_texels.hpp"
#include "app/window/core/pose.hpp"
#include "app/window/core/render_scale.hpp"
#include "app/window/core/view_frustum.hpp"
#include "app/window/world_shaders.hpp"
#include "platform/core/engine.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/camera.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/scene_files/materials.hpp"
#include "platform/services/quality.hpp"

namespace yearling {

namespace {

constexpr int kShadowMapSize = 2048;
// The box is 90 units across, so one of the 2048 texels covers about 0.044 units. A longer reach
// makes shadows coarser unless the map grows with it.
constexpr float kShadowReach = 45.0f; // half the side of the lit box round the view

// A surface pattern by a material's texture name: noise frequency and depth, stripe frequency and depth;
// and whether it is checked.
struct Grain {
    glm::vec4 grain;
    float checker;
};

// The result refers to static storage, so a caller may keep its address. A texture name missing
// from the table gets the plain or the rippled pattern, depending on the offset alone.
const Grain& grain_of(std::string_view texture, glm::vec2 offset) {
    static const std::map<std::string_view, Grain> kGrains{
        {"grass", {{0.9f, 0.16f, 0, 0}, 0}},         {"snow", {{0.6f, 0.07f, 0, 0}, 0}},
        {"sand", {{1.2f, 0.08f, 0, 0}, 0}},          {"dirt", {{1.8f, 0.16f, 0, 0}, 0}},
        {"planks", {{1.0f, 0.04f, 2.5f, 0.14f}, 0}}, {"straw", {{4.0f, 0.12f, 0, 0}, 0}},
        {"leaves", {{2.5f, 0.18f, 0, 0}, 0}},        {"rock", {{1.6f, 0.16f, 0, 0}, 0}},
        {"hide", {{3.0f, 0.04f, 0, 0}, 0}},          {"checker", {{}, 1.0f}},
        {"wool", {{9.0f, 0.08f, 0, 0}, 0}}};
    static const Grain kPlain{};
    static const Grain kRipples{{1.2f, 0.12f, 0, 0}, 0};
    auto it = kGrains.find(texture);
    if (it != kGrains.end()) return it->second;
    // A plain material that scrolls (water) shows ripples so that the motion is seen.
    return offset != glm::vec2(0.0f) ? kRipples : kPlain;
}

// The node's own animator, else its parent's; plain groups (no mesh of their own) between a worn item and
// its horse are looked through, so that items gathered under one node still move with the horse.
const Animator* animator_of(const Node& node) {
    if (const auto* own = node.get_component<Animator>()) return own;
    for (const Node* up = node.parent(); up; up = up->parent()) {
        if (const auto* animator = up->get_component<Animator>()) return animator;
        // The order of the two tests matters: an ancestor with both an animator and a mesh gives
        // its animator, while one with only a mesh ends the search. An item on a still object thus
        // does not pick up movement from higher in the tree.
        if (up->get_component<MeshRenderer>()) return nullptr;
    }
    return nullptr;
}

// Read from right to left: move the pivot to the origin, turn, move back. With the pivot at
// (0,1,0) and a quarter turn about x, the point (0,2,0) goes to (0,1,0), then (0,0,1), and ends at
// (0,1,1).
glm::mat4 turn_about(glm::vec3 pivot, const glm::quat& turn) {
    return glm::translate(glm::mat4(1.0f), pivot) * glm::mat4_cast(turn) *
           glm::translate(glm::mat4(1.0f), -pivot);
}

// The generation is part of the key, so a new node that reuses an old index does not inherit the
// old node's batch or pose state. Index 3 with generation 2 gives 0x0000000300000002.
std::uint64_t key_of(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

bool spins(const Model& model) {
    return std::any_of(model.parts.begin(), model.parts.end(),
                       [](const ModelPart& part) { return part.joint == Joint::Spinner; });
}

GLuint make_noise_texture() {
    const std::vector<std::uint8_t> texels = noise_texels();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Texels are one byte each, and GL by default expects rows padded to 4 bytes, which would skew
    // an image of another width. The default is put back afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseTexels, kNoiseTexels, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmaps keep far ground from shimmering; the nearest level is enough and costs the least.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets the small image cover ground of any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

WorldRenderer::WorldRenderer(Log& log)
    : log_(log), models_(log), depth_shader_(shaders::kDepthVertex, shaders::kDepthFragment),
      noise_(make_noise_texture()) {
    program(0); // the plain program at once: a broken driver shows at start, not in the first scene
}

WorldRenderer::~WorldRenderer() {
    glDeleteTextures(1, &noise_);
}

// Programs are built on first use, so a new combination of features costs its compile in the frame
// where it first appears. The slot owns the program, so the returned reference stays good for
// later frames.
MeshProgram& WorldRenderer::program(unsigned features) {
    std::unique_ptr<MeshProgram>& slot = programs_[features % programs_.size()];
    if (!slot) slot = std::make_unique<MeshProgram>(features);
    return *slot;
}

// Works out a node's model, colour and pattern, then either leaves the node to a batch or queues
// one Draw per model part. The node must have a MeshRenderer, which collect() checks. The tests
// run from cheap to costly, so poses are worked out only for what will be drawn.
void WorldRenderer::add_renderer(Engine& engine, const Node& node, float distance, float reach,
                                 bool shadows) {
    const auto* renderer = node.get_component<MeshRenderer>();
    const glm::mat4 placed = node.world_matrix();
    // The lengths of the matrix's x and z columns are the world scale along those axes, whatever
    // the rotation: a node scaled (10,1,4) gives (10,4).
    const glm::vec2 size{glm::length(glm::vec3(placed[0])), glm::length(glm::vec3(placed[2]))};
    const GpuModel* model = models_.get(renderer->model, renderer->shape, size);
    // A renderer without a model draws no mesh and turns on the snowfall instead.
    if (!model) {
        snowing_ = true;
        return;
    }
    glm::vec4 tint = renderer->color;
    const Grain* grain = &grain_of("", {});
    glm::vec2 offset{0.0f};
    if (!renderer->material.empty()) {
        if (const Material* material = engine.materials().find(renderer->material)) {
            // Multiplied per channel, alpha included: a renderer at 0.5 with a material at 0.5
            // gives 0.25 and lands in the see-through pass. A material name that is not found
            // leaves the renderer's own colour and the plain pattern.
            tint *= material->color;
            offset = engine.materials().texture_offset(renderer->material, "_MainTex");
            grain = &grain_of(material->texture, offset);
        }
    }
    const float glow = renderer->material.find("Glow") != std::string::npos ? 0.35f : 0.0f;
    const unsigned features = mesh_features(grain->grain, grain->checker, shadows);
    const Animator* animator = animator_of(node);
    // Still, solid scenery goes into the batches, which then draw it; it is offered however far it is, so
    // that it stays in its batch while the eye moves about.
    if (!animator && !model->shape.animal && !spins(model->shape) && tint.a >= 0.99f &&
        offset == glm::vec2(0.0f)) {
        // The shadow bit is left out of the look, so changing the shadow setting does not regroup
        // the scenery. add_batches() puts it back for drawing.
        const SceneryBatches::Look look{features & ~kMeshShadows, grain->grain, grain->checker, glow,
                                        node.layer()};
        if (batches_.offer(key_of(node.id()), *model, placed, tint, look)) return;
    }
    if (distance > reach) return;
    // The largest axis scale is used so that the sphere still encloses an unevenly scaled model:
    // (1,2,1) counts as 2.
    const float scale = std::max({glm::length(glm::vec3(placed[0])), glm::length(glm::vec3(placed[1])),
                                  glm::length(glm::vec3(placed[2]))});
    // A posed model turns about its feet and its joints: a sphere round the feet, with room to swing.
    const bool posed = animator || model->shape.animal || spins(model->shape);
    const glm::vec3 centre = posed ? glm::vec3(0.0f) : model->centre;
    // For a posed model whose centre is 1 from the feet and whose radius is 1, this gives (1 + 1)
    // * 1.25 + 0.2 = 2.7 before scaling.
    const float radius =
        (posed ? (glm::length(model->centre) + model->radius) * 1.25f + 0.2f : model->radius) * scale;
    // frustum_ is null when shadows are on, and then nothing is left out here.
    if (frustum_ && !frustum_->sees(glm::vec3(placed * glm::vec4(centre, 1.0f)), radius)) return;
    Pose pose;
    if (animator) {
        // Easing is keyed by the animator, not by this node, so a horse and the items it wears
        // share the same weights and move together.
        const auto parameters = animator->values();
        pose = pose_of(model->shape, parameters, engine.time(),
                       easing_.advance(key_of(animator->id()), target_weights(parameters), engine.time()));
    } else if (!model->shape.animal) {
        // With no parameters the pose depends on the model and the time alone, which is enough for
        // spinning parts. An animal without an animator keeps the default pose.
        pose = pose_of(model->shape, {}, engine.time());
    }
    // The body turns first, then lifts, then is placed, so the lift is measured in the model's own
    // units and grows with the node's scale.
    const glm::mat4 world = placed * glm::translate(glm::mat4(1.0f), pose.lift) * glm::mat4_cast(pose.body);
    for (const GpuModel::Part& part : model->parts) {
        const glm::quat& turn = pose.joint(part.joint);
        draws_.push_back({part.mesh.get(), world * turn_about(part.pivot, turn), tint, grain->grain,
                          grain->checker, offset, glow, distance, radius, features, key_of(node.id())});
    }
}

// Visits the descendants of the node, not the node itself. An inactive child drops its whole
// subtree, while a disabled renderer hides only its own mesh and its children are still visited.
void WorldRenderer::collect(Engine& engine, const Node& node, const Camera& camera, glm::vec3 eye, float far,
                            bool shadows) {
    for (const auto& child : node.children()) {
        if (!child->active_in_hierarchy()) continue;
        if (const auto* renderer = child->get_component<MeshRenderer>(); renderer && renderer->enabled) {
            if (child->name() == "SnowParticals") snowing_ = true;
            const glm::vec3 scale = glm::abs(child->lossy_scale());
            // Distance is measured to the node's origin, so big objects get a margin: at a scale
            // of 4 they are kept 10 units past the reach and do not vanish while an edge is still
            // near.
            const float radius = std::max({scale.x, scale.y, scale.z}) * 2.5f;
            float reach = far;
            const auto layer = static_cast<std::size_t>(std::max(0, child->layer()));
            // A layer's own distance can only shorten the view, and 0 means it has none. With far
            // at 300, a layer distance of 80 gives 80 and 0 leaves 300. Negative layers are
            // treated as layer 0.
            if (layer < camera.layerCullDistances.size() && camera.layerCullDistances[layer] > 0.0f)
                reach = std::min(reach, camera.layerCullDistances[layer]);
            const float distance = glm::length(child->position() - eye);
            add_renderer(engine, *child, distance, reach + radius, shadows);
        }
        collect(engine, *child, camera, eye, far, shadows);
    }
}

void WorldRenderer::add_batches(const Camera& camera, glm::vec3 eye, float far, bool shadows) {
    for (const auto& [group, batch] : batches_.batches()) {
        float reach = far;
        const auto layer = static_cast<std::size_t>(std::max(0, batch.look.layer));
        if (layer < camera.layerCullDistances.size() && camera.layerCullDistances[layer] > 0.0f)
            reach = std::min(reach, camera.layerCullDistances[layer]);
        const float distance = glm::length(batch.centre - eye);
        // Measured to the near side of the batch's sphere: at distance 120 with radius 30 and a
        // reach of 100, the near side is at 90 and the batch is kept whole.
        if (distance - batch.radius > reach) continue;
        if (frustum_ && !frustum_->sees_box(batch.low, batch.high)) continue;
        // Placement and tint were handed over when the nodes were offered, so the batch is drawn
        // with an identity matrix and plain white. Node key 0 marks a draw that belongs to no
        // single node.
        draws_.push_back({batch.mesh.get(), glm::mat4(1.0f), glm::vec4(1.0f), batch.look.grain,
                          batch.look.checker, glm::vec2(0.0f), batch.look.glow, distance, batch.radius,
                          batch.look.features | (shadows ? kMeshShadows : 0u), 0});
    }
}

void WorldRenderer::draw_shadow_map(const glm::mat4& light_matrix) {
    shadow_map_.ensure(glm::ivec2(kShadowMapSize));
    shadow_map_.bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not cast
    // speckled shadows on themselves.
    glPolygonOffset(2.0f, 4.0f);
    depth_shader_.use();
    depth_shader_.set("u_light_matrix", light_matrix);
    for (const Draw& d : draws_) {
        if (d.tint.a < 0.99f) continue; // see-through things cast no shadow
        depth_shader_.set("u_model", d.model);
        d.mesh->draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one half of draws_ per call, so the list must already be sorted with solid draws first.
// Called twice a frame, with the sky drawn in between.
void WorldRenderer::draw_meshes(const glm::mat4& view_proj, const glm::mat4& light_matrix, glm::vec3 eye,
                                bool shadows, Engine& engine, glm::vec4 screen_tint, bool see_through) {
    const RenderSettings& render = engine.render_settings();
    glActiveTexture(GL_TEXTURE0);
    // The units must match the sampler values set below: the shadow map on 0, the noise on 1. Unit
    // 0 is made active again at the end, so later texture binds do not replace the noise.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow_map_.depth_texture() : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_);
    glActiveTexture(GL_TEXTURE0);

    std::array<bool, std::tuple_size_v<decltype(programs_)>> ready{};
    MeshProgram* current = nullptr;
    // No real feature set has every bit on, so the first draw always selects a program.
    unsigned current_features = ~0u;
    auto use = [&](unsigned features) -> MeshProgram& {
        if (features == current_features) return *current;
        current = &program(features);
        current_features = features;
        GlShader& shader = current->shader;
        shader.use();
        // GL keeps uniforms with their program, so coming back to one needs only use(). The array
        // is local, so the second call in a frame sets them again.
        if (!ready[features % ready.size()]) {
            // What holds for the whole frame, once per program.
            ready[features % ready.size()] = true;
            shader.set("u_view_proj", view_proj);
            shader.set("u_light_matrix", light_matrix);
            // draw() falls back to the same downward light for the shadow map, which keeps shading
            // and shadows in agreement.
            shader.set("u_light_dir", glm::length(render.lightDirection) > 0.0f
                                          ? render.lightDirection
                                          : glm::vec3(0.0f, -1.0f, 0.0f));
            shader.set("u_sun_color", glm::vec3(1.0f, 0.97f, 0.9f));
            shader.set("u_ambient", render.ambient);
            shader.set("u_fog_color", render.fogColor);
            shader.set("u_fog_density", std::max(0.0f, render.fogDensity));
            shader.set("u_eye", eye);
            shader.set("u_shadow_map", 0);
            shader.set("u_noise", 1);
            shader.set("u_screen_tint", screen_tint);
        }
        return *current;
    };
    auto draw_one = [&](const Draw& d) {
        const MeshProgram& p = use(d.features);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &d.model[0][0]);
        // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
        // stretching x by 2 scales the normal's x by 0.5.
        const glm::mat4 normal_matrix(glm::transpose(glm::inverse(glm::mat3(d.model))));
        glUniformMatrix4fv(p.normal_matrix, 1, GL_FALSE, &normal_matrix[0][0]);
        glUniform4f(p.tint, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
        glUniform1f(p.alpha, d.tint.a);
        glUniform1f(p.glow, d.glow);
        glUniform4f(p.grain, d.grain.x, d.grain.y, d.grain.z, d.grain.w);
        glUniform2f(p.offset, d.offset.x, d.offset.y);
        d.mesh->draw();
    };
    glDisable(GL_CULL_FACE); // planes and thin parts are seen from both sides
    // The draws are sorted solid first, see-through after: this call draws one of the two runs.
    auto first_clear =
        std::find_if(draws_.begin(), draws_.end(), [](const Draw& d) { return d.tint.a < 0.99f; });
    if (!see_through) {
        for (auto it = draws_.begin(); it != first_clear; ++it)
            draw_one(*it);
        return;
    }
    if (first_clear == draws_.end()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by solid ones but write no depth, so they do not cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    // Water and ice lie flat on the ground: pulled a little towards the eye they win over it cleanly.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    for (auto it = first_clear; it != draws_.end(); ++it)
        draw_one(*it);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth writes must be on again before the next frame, because glClear leaves the depth buffer
    // untouched while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::draw(Engine& engine, const Letterbox& box, glm::ivec2 drawable, glm::vec4 screen_tint) {
    // The letterbox counts y from the top and GL from the bottom. With a drawable 1000 high and a
    // box at y 40 that is 900 high, the viewport starts at 1000 - 940 = 60.
    const glm::ivec4 viewport{static_cast<int>(std::lround(box.origin.x)),
                              drawable.y - static_cast<int>(std::lround(box.origin.y + box.size.y)),
                              static_cast<int>(std::lround(box.size.x)),
                              static_cast<int>(std::lround(box.size.y))};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    draws_.clear();
    snowing_ = false;
    const Camera* camera = main_camera(engine.scene());
    const bool whole_window = viewport == glm::ivec4(0, 0, drawable.x, drawable.y);
    // When the view fills the window this clear is skipped, since the final copy covers every
    // pixel.
    if (!camera || viewport.z <= 0 || viewport.w <= 0 || !whole_window) {
        // The bars round a letterboxed view, or no view at all.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!camera || viewport.z <= 0 || viewport.w <= 0) return;

    const QualityParameters& quality = quality_parameters(engine.quality().level());
    const Node& eye_node = camera->node();
    const glm::vec3 eye = eye_node.position();
    const glm::quat turn = eye_node.rotation();
    const glm::vec3 forward = glm::normalize(turn * glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    const float near = std::max(0.01f, camera->nearClip);
    // Far stays at least 1 beyond near, so the projection stays valid whatever the camera holds. A
    // far clip of 1000 with a draw distance of 200 gives 200.
    const float far = std::max(near + 1.0f, std::min(camera->farClip, quality.draw_distance));
    // At 0 or 180 degrees the projection breaks down, so the angle is kept between them.
    const float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    const glm::mat4 view = glm::lookAt(eye, eye + forward, up);
    const glm::mat4 projection = glm::perspective(glm::radians(fov), kCanvasWidth / kCanvasHeight, near, far);
    // What lies wholly outside the view is left out, but for the shadow map, which also takes what stands
    // out of view and casts into it.
    const ViewFrustum frustum(projection * view);
    // Points at a local variable, so it must be reset before this method returns.
    frustum_ = quality.shadows ? nullptr : &frustum;
    // The batches need this order each frame: begin_frame, the offers made during collect(),
    // end_frame, then add_batches. The root's key changes when another scene is loaded.
    batches_.begin_frame(key_of(engine.scene().root().id()));
    collect(engine, engine.scene().root(), *camera, eye, far, quality.shadows);
    // Nodes that joined a batch were drawn alone this frame too: the batch draws them from now on.
    if (const std::set<std::uint64_t>& joined = batches_.end_frame(); !joined.empty())
        std::erase_if(draws_, [&joined](const Draw& d) { return d.node != 0 && joined.contains(d.node); });
    // Added after the single draws of newly joined nodes are removed, so each of those nodes is
    // drawn once.
    add_batches(*camera, eye, far, quality.shadows);
    frustum_ = nullptr;
    easing_.forget_unseen_since(engine.time() - 1.0); // animals out of view, or gone with their scene
    // A stable sort keeps ties in tree order, so equal draws do not swap places between frames and
    // flicker.
    std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
        return draws_before(
            {a.tint.a < 0.99f, a.distance, a.features, reinterpret_cast<std::uintptr_t>(a.mesh), a.radius},
            {b.tint.a < 0.99f, b.distance, b.features, reinterpret_cast<std::uintptr_t>(b.mesh), b.radius});
    });

    const RenderSettings& render = engine.render_settings();
    const glm::vec3 light = glm::length(render.lightDirection) > 0.0f ? glm::normalize(render.lightDirection)
                                                                      : glm::vec3(0.0f, -1.0f, 0.0f);
    glm::mat4 light_matrix(1.0f);
    if (quality.shadows) {
        // The box is centred 27 units ahead of the eye, since more of it is useful in front than
        // behind: along the view it reaches roughly from 18 behind to 72 ahead.
        const glm::vec3 focus = eye + forward * (kShadowReach * 0.6f);
        // lookAt fails when its up vector is parallel to the view direction, so a nearly vertical
        // light uses z as up.
        const glm::vec3 light_up =
            std::abs(light.y) > 0.95f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        // The light's viewpoint stands 80 units back from the focus. Its depth range of 1 to 200
        // then covers casters from 79 units before the focus to 120 beyond it.
        const glm::mat4 light_view = glm::lookAt(focus - light * 80.0f, focus, light_up);
        light_matrix =
            glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 200.0f) * light_view;
        draw_shadow_map(light_matrix);
    }

    // Always off-screen, at full scale too: the window has no depth buffer (GlWindow).
    const bool scaled = true;
    if (scaled) {
        scaled_.ensure(scaled_view_size({viewport.z, viewport.w}, quality.render_scale));
        scaled_.bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The cleared background passes through no mesh shader, so the screen tint is mixed in here: a
    // tint alpha of 0.5 gives a colour halfway between the two.
    const glm::vec3 clear = glm::mix(glm::vec3(camera->clearColor), glm::vec3(screen_tint), screen_tint.a);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    if (!scaled && !whole_window) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    draw_meshes(projection * view, light_matrix, eye, quality.shadows, engine, screen_tint, false);
    // The sky after the solid things, on the far plane: only the pixels nothing covers pay for it.
    // See-through things come after it, or the sky would paint over them wherever it shows behind them.
    if (!render.skybox.empty()) {
        const Material* sky_material = engine.materials().find(render.skybox);
        const std::optional<glm::vec3> base =
            sky_material ? std::optional<glm::vec3>(glm::vec3(sky_material->color)) : std::nullopt;
        // The light vector points the way the light travels, so its negative points to the sun.
        sky_.draw(view, projection, sky_colors(render.skybox, base), -light, screen_tint);
    }
    draw_meshes(projection * view, light_matrix, eye, quality.shadows, engine, screen_tint, true);
    if (snowing_)
        snow_.draw(projection * view, eye, engine.time(), static_cast<float>(viewport.w), screen_tint);
    // The game UI and panels are drawn next, straight into the window, so depth testing goes off
    // and the window's framebuffer and full viewport are put back.
    glDisable(GL_DEPTH_TEST);
    if (scaled) scaled_.blit_to_screen(viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
}

} // namespace yearling
