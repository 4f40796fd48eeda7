/*
 * Merges still scenery into one world-space mesh per group. After begin_frame the caller offers
 * its nodes one by one; an offer is noted in seen_ and handed to the plan with a group id and a
 * signature of what would be baked in. end_frame asks the plan which groups changed and rebuilds
 * those from seen_, so it has to follow the frame's offers and precede drawing from batches().
 */
#include "app/window/scenery_batches.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace yearling {

namespace {

constexpr float kCellSize = 40.0f; // metres of ground per batch

// The model counts by its address, not its contents, so triangles changed in place leave the
// signature as it was.
std::uint64_t signature_of(const GpuModel& model, const glm::mat4& world, glm::vec4 tint) {
    // FNV-1a over the bytes the batch bakes in.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const GpuModel* address = &model;
    mix(&address, sizeof address);
    mix(&world, sizeof world);
    mix(&tint, sizeof tint);
    return hash;
}

} // namespace

void SceneryBatches::begin_frame(std::uint64_t scene) {
    if (scene != scene_) {
        // Ids are handed out by the size of groups_, so plan, groups and batches are emptied
        // together; an old batch could otherwise share an id with a new look.
        plan_.clear();
        groups_.clear();
        batches_.clear();
        scene_ = scene;
    }
    seen_.clear();
    plan_.begin_frame();
}

bool SceneryBatches::offer(std::uint64_t node, const GpuModel& model, const glm::mat4& world, glm::vec4 tint,
                           const Look& look) {
    Look placed = look;
    // Floor, not a plain cast: x = -10 gives cell -1 and x = 10 gives cell 0, where truncation
    // would put both in cell 0.
    placed.cell_x = static_cast<int>(std::floor(world[3].x / kCellSize));
    placed.cell_z = static_cast<int>(std::floor(world[3].z / kCellSize));
    // A look seen before keeps its id; a new one takes the next number, from 1 up.
    const std::uint64_t group = groups_.try_emplace(placed, groups_.size() + 1).first->second;
    seen_[node] = {&model, world, tint};
    return plan_.offer({node, group, signature_of(model, world, tint)});
}

const std::set<std::uint64_t>& SceneryBatches::end_frame() {
    for (const StaticBatchPlan::Rebuild& change : plan_.end_frame())
        rebuild(change.group, change.members);
    return plan_.joined();
}

void SceneryBatches::rebuild(std::uint64_t group, const std::vector<std::uint64_t>& members) {
    // Erased first, because the emplace at the end would not replace an existing entry, and a
    // group left without triangles must have no batch.
    batches_.erase(group);
    if (members.empty()) return;
    MeshData merged;
    for (std::uint64_t node : members) {
        auto it = seen_.find(node);
        if (it == seen_.end()) continue; // every member was offered this frame; kept safe all the same
        const Member& member = it->second;
        for (const GpuModel::Part& part : member.model->parts) {
            const std::size_t first = merged.vertices.size();
            merged.append(part.triangles, member.world);
            // The renderer's colour tints each vertex by its weight; baked in, the batch draws untinted.
            for (std::size_t i = first; i < merged.vertices.size(); ++i) {
                // With weight 0.5 and a tint channel of 0.2 the factor is 0.6; the weight is then
                // zeroed so the tint cannot act twice.
                glm::vec4& color = merged.vertices[i].color;
                color = glm::vec4(
                    glm::vec3(color) * glm::mix(glm::vec3(1.0f), glm::vec3(member.tint), color.a), 0.0f);
            }
        }
    }
    if (merged.empty()) return;
    glm::vec3 low(merged.vertices.front().position);
    glm::vec3 high = low;
    for (const Vertex& v : merged.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    Batch batch;
    for (const auto& [look, id] : groups_)
        if (id == group) batch.look = look;
    batch.low = low;
    batch.high = high;
    batch.centre = (low + high) * 0.5f;
    // Half the box's diagonal, so the sphere holds the whole box: 6 by 8 by 0 gives 5.
    batch.radius = glm::length(high - low) * 0.5f;
    batch.mesh = std::make_unique<GpuMesh>(merged);
    batches_.emplace(group, std::move(batch));
}

} // namespace yearling
