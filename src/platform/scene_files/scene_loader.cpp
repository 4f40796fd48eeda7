#include "platform/scene_files/scene_loader.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/scene_files/scene_builder.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/scene_files/scene_documents.hpp"
#include "platform/scene_files/scene_json.hpp"
#include "platform/scene_files/scene_recording.hpp"

namespace yearling {

namespace {

// Whether every file a recorded build read still holds the document it read: each is asked for again, as a
// read would ask, so an edited prefab is seen as an edited scene file is.
bool still_current(const SceneRecording& recording, const std::shared_ptr<const nlohmann::json>& document,
                   SceneDocuments& documents) {
    if (recording.document != document) return false;
    for (const auto& [path, prefab] : recording.prefabs) {
        const SceneSource source{path.string(), "", nullptr, true};
        try {
            if (documents.get(path, SceneSpot(source)) != prefab) return false;
        } catch (const SceneError&) {
            return false; // the read below tells what is wrong with it
        }
    }
    return true;
}

} // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

void SceneLoader::build_scene(Scene& scene, const std::filesystem::path& file) {
    const std::filesystem::path path = content_dir(engine_) / file;
    const SceneSource source{path.string(), "", nullptr, false};
    SceneDocuments& documents = scene_documents(engine_);
    const auto document = documents.get(path, SceneSpot(source));
    SceneRecordings& recordings = scene_recordings(engine_);
    if (const auto recorded = recordings.find(source.file);
        recorded && still_current(*recorded, document, documents)) {
        try {
            SceneBuilder(engine_, scene.root()).replay(*recorded);
            recordings.count_replay();
            return;
        } catch (const std::exception&) {
            // Something the recording relied on changed: the read below fails with what, or succeeds.
        }
    }
    recordings.forget(source.file);
    auto recording = std::make_shared<SceneRecording>();
    recording->document = document;
    SceneBuilder(engine_, scene.root()).build(*document, source.file, recording.get());
    recordings.keep(source.file, std::move(recording));
}

void SceneLoader::build_scene_json(Scene& scene, const nlohmann::json& json, const std::string& file_name) {
    SceneBuilder(engine_, scene.root()).build(json, file_name);
}

} // namespace yearling
