/*
 * Finds or builds the GPU copy of a model. get tries the named model first, then a plane by its
 * grid, then the shape; on a miss, upload makes the meshes, measures the bounding sphere and
 * stores the result. Entries are not removed, so a returned pointer holds as long as the cache.
 */
#include "app/window/model_cache.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/window/core/model_catalog.hpp"
#include "app/window/core/shapes.hpp"
#include "platform/core/log.hpp"

namespace yearling {

const GpuModel& ModelCache::upload(const std::string& key, Model model) {
    auto gpu = std::make_unique<GpuModel>();
    for (ModelPart& part : model.parts) {
        // Uploaded before the next line moves the triangles out of the part.
        auto mesh = std::make_unique<GpuMesh>(part.mesh);
        gpu->parts.push_back({part.joint, part.pivot, std::move(mesh), std::move(part.mesh)});
        part.mesh = {};
    }
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    bool first = true;
    for (const GpuModel::Part& part : gpu->parts)
        for (const Vertex& v : part.triangles.vertices) {
            // The first vertex sets both corners; starting from zero would stretch the box to the
            // origin.
            low = first ? v.position : glm::min(low, v.position);
            high = first ? v.position : glm::max(high, v.position);
            first = false;
        }
    gpu->centre = (low + high) * 0.5f;
    // Half the box's diagonal: a box of 2 by 2 by 1 has a diagonal of 3 and a radius of 1.5.
    gpu->radius = glm::length(high - low) * 0.5f;
    gpu->shape = std::move(model);
    return *models_.emplace(key, std::move(gpu)).first->second;
}

const GpuModel* ModelCache::get(const std::string& model, const std::string& shape, glm::vec2 size) {
    if (model == "snowfall") return nullptr; // drawn as falling snow, not as a mesh
    if (!model.empty()) {
        if (auto it = models_.find("model:" + model); it != models_.end()) return it->second.get();
        if (auto built = named_model(model)) return &upload("model:" + model, std::move(*built));
        // The insert succeeds the first time alone, which keeps the log to one line a name.
        if (unknown_logged_.insert(model).second)
            log_.write("window: no model is made for \"" + model + "\"; drawing its shape \"" + shape + "\"");
    }
    if (shape == "plane") {
        const glm::ivec2 cells = plane_cells(size);
        // Planes are shared by grid, not by size: any two sizes that give 4 by 6 cells use
        // "shape:plane/4x6".
        const std::string key = "shape:plane/" + std::to_string(cells.x) + "x" + std::to_string(cells.y);
        if (auto it = models_.find(key); it != models_.end()) return it->second.get();
        Model plane;
        plane.parts.push_back({Joint::Body, glm::vec3(0.0f), plane_mesh(cells.x, cells.y)});
        plane.height = 1.0f;
        return &upload(key, std::move(plane));
    }
    const std::string key = "shape:" + shape;
    if (auto it = models_.find(key); it != models_.end()) return it->second.get();
    if (!is_shape(shape) && unknown_logged_.insert("shape:" + shape).second)
        log_.write("window: unknown shape \"" + shape + "\"; drawing a cube");
    return &upload(key, shape_model(shape));
}

} // namespace yearling
