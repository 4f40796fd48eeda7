#include "platform/scene_files/scene_loader.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/scene_files/scene_builder.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/scene_files/scene_documents.hpp"
#include "platform/scene_files/scene_json.hpp"

namespace yearling {

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

void SceneLoader::build_scene(Scene& scene, const std::filesystem::path& file) {
    const std::filesystem::path path = content_dir(engine_) / file;
    const SceneSource source{path.string(), "", nullptr, false};
    const auto document = scene_documents(engine_).get(path, SceneSpot(source));
    build_scene_json(scene, *document, source.file);
}

void SceneLoader::build_scene_json(Scene& scene, const nlohmann::json& json, const std::string& file_name) {
    SceneBuilder(engine_, scene.root()).build(json, file_name);
}

} // namespace yearling
