#pragma once
// Builds scenes and prefabs from JSON files through the type registry. Everything is validated before a
// scene goes live; a fault is a SceneError naming the file and the JSON path, and nothing is loaded.
// The file format and its rules are described at SceneBuilder (scene_builder.hpp).
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene_files/scene_error.hpp"

namespace yearling {

class Engine;
class Node;
class Scene;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);

    // Builds the node tree of a scene file (relative to the content folder) into `scene`; no hooks run.
    // The scene must not be live yet (Engine::replace_scene builds into a fresh one); on a SceneError it is
    // left as it was. A file loaded before, whose document and prefabs are unchanged, is built again from
    // the recording of that load (scene_recording.hpp) rather than read.
    void build_scene(Scene& scene, const std::filesystem::path& file);
    // The same from JSON already in memory; `file_name` names it in errors.
    void build_scene_json(Scene& scene, const nlohmann::json& json, const std::string& file_name);

private:
    Engine& engine_;
};

} // namespace yearling
