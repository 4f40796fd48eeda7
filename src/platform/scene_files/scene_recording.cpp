/*
 * Holds recordings by file path and, at the limit, drops the one least recently found or kept.
 * Both find and keep stamp an entry from one shared counter, so the smallest stamp marks the entry
 * that goes.
 */
#include "platform/scene_files/scene_recording.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace yearling {

std::shared_ptr<const SceneRecording> SceneRecordings::find(const std::string& path) {
    const auto found = kept_.find(path);
    if (found == kept_.end()) return nullptr;
    found->second.used = ++clock_;
    return found->second.recording;
}

void SceneRecordings::keep(const std::string& path, std::shared_ptr<const SceneRecording> recording) {
    // Erasing the old entry first means that replacing a path while the map is full evicts no
    // other scene.
    kept_.erase(path);
    if (kept_.size() >= kMaxScenes)
        kept_.erase(std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        }));
    kept_.emplace(path, Kept{std::move(recording), ++clock_});
}

SceneRecordings& scene_recordings(Engine& engine) {
    return engine.extension<SceneRecordings>();
}

} // namespace yearling
