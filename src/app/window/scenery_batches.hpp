#pragma once
// SceneryBatches: still scenery merged at run time into one mesh per look, layer and patch of ground, so
// that a level's hundreds of fences, trees and rocks cost a few draws. StaticBatchPlan decides who is in
// a batch (only what stands unchanged, leaving for good when hidden, moved or changed); this keeps the
// merged meshes, rebuilt from the members' own triangles, with their colours baked in.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/window/core/static_batches.hpp"
#include "app/window/gpu_mesh.hpp"
#include "app/window/model_cache.hpp"

namespace yearling {

class SceneryBatches {
public:
    // How a batch is drawn: everything a draw sets but its matrix.
    struct Look {
        unsigned features = 0;
        glm::vec4 grain{0.0f};
        float checker = 0.0f;
        float glow = 0.0f;
        int layer = 0;
        int cell_x = 0; // patch of ground, so that a batch can still be left out when far
        int cell_z = 0;
        auto tied() const {
            return std::tie(features, grain.x, grain.y, grain.z, grain.w, checker, glow, layer, cell_x,
                            cell_z);
        }
        bool operator<(const Look& other) const { return tied() < other.tied(); }
    };
    struct Batch {
        Look look;
        std::unique_ptr<GpuMesh> mesh;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        glm::vec3 low{0.0f}; // the box round its triangles
        glm::vec3 high{0.0f};
    };

    // A new frame; a scene other than last frame's forgets every node and batch.
    void begin_frame(std::uint64_t scene);
    // true: a batch draws the node this frame. The model must be still (no pose) and the node solid.
    bool offer(std::uint64_t node, const GpuModel& model, const glm::mat4& world, glm::vec4 tint,
               const Look& look);
    // Rebuilds what changed; the nodes that joined a batch this frame (their own draws are to go).
    const std::set<std::uint64_t>& end_frame();
    const std::map<std::uint64_t, Batch>& batches() const { return batches_; }

private:
    struct Member {
        const GpuModel* model;
        glm::mat4 world;
        glm::vec4 tint;
    };
    void rebuild(std::uint64_t group, const std::vector<std::uint64_t>& members);

    StaticBatchPlan plan_;
    std::uint64_t scene_ = 0;
    std::map<Look, std::uint64_t> groups_;
    std::map<std::uint64_t, Batch> batches_;
    std::unordered_map<std::uint64_t, Member> seen_; // this frame's offers
};

} // namespace yearling
