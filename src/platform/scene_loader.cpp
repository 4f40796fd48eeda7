/*
 * Answers either build call with a SceneError that carries the given file name and an empty
 * pointer, leaving the scene and the JSON untouched.
 */
#include "platform/scene_loader.hpp"

#include <nlohmann/json.hpp>

namespace yearling {

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

void SceneLoader::build_scene(Scene&, const std::filesystem::path& file) {
    throw SceneError(file.string(), "", "scene loading is not written yet");
}

void SceneLoader::build_scene_json(Scene&, const nlohmann::json&, const std::string& file_name) {
    throw SceneError(file_name, "", "scene loading is not written yet");
}

} // namespace yearling
