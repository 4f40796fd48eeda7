#pragma once
// ModelCache: each model and shape built and uploaded once, on first sight, and kept for the run.
// A model name nobody makes falls back to the renderer's shape, said once in the log.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/window/core/model.hpp"
#include "app/window/gpu_mesh.hpp"

namespace yearling {

class Log;

struct GpuModel {
    struct Part {
        Joint joint;
        glm::vec3 pivot;
        std::unique_ptr<GpuMesh> mesh;
        MeshData triangles; // kept for merging still scenery into batches
    };
    Model shape; // the CPU model without meshes (parts' joints and pivots, height), for posing
    std::vector<Part> parts;
    // The sphere round the model's box at rest, in model space, for leaving it out when out of view.
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

class ModelCache {
public:
    explicit ModelCache(Log& log) : log_(log) {}
    // The model for a renderer's model and shape fields; nullptr for the snowfall, which has no mesh.
    // size: the renderer's size in the world (x, z), which sets the grid a plane is drawn with.
    const GpuModel* get(const std::string& model, const std::string& shape, glm::vec2 size);

private:
    const GpuModel& upload(const std::string& key, Model model);
    Log& log_;
    std::map<std::string, std::unique_ptr<GpuModel>, std::less<>> models_;
    std::set<std::string, std::less<>> unknown_logged_;
};

} // namespace yearling
