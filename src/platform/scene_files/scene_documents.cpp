#include "platform/scene_files/scene_documents.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/scene_files/scene_json.hpp"

namespace yearling {

std::shared_ptr<const nlohmann::json> SceneDocuments::get(const std::filesystem::path& path,
                                                          const SceneSpot& at) {
    const std::string key = path.string();
    auto found = files_.find(key);
    std::string text;
    try {
        text = read_file_text(path, at);
    } catch (...) {
        if (found != files_.end()) files_.erase(found); // gone or unreadable: nothing of it is kept
        throw;
    }
    if (found != files_.end() && found->second.text == text) {
        found->second.used = ++clock_;
        return found->second.document;
    }
    if (found != files_.end()) files_.erase(found);
    ++parses_;
    auto document = std::make_shared<const nlohmann::json>(parse_json_text(text, at));
    if (files_.size() >= kMaxFiles)
        files_.erase(std::min_element(files_.begin(), files_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        }));
    files_.emplace(key, File{std::move(text), document, ++clock_});
    return document;
}

SceneDocuments& scene_documents(Engine& engine) {
    return engine.extension<SceneDocuments>();
}

} // namespace yearling
