#pragma once
// What one successful build of a scene file did, step by step: the nodes made, in order, each key set on
// them, the components added and every value set on those, and the fields left for the finished tree. A
// load of the same file, while it and every prefab it placed are the very documents recorded, does these
// steps again instead of reading the documents: the same calls with the same values in the same order, so
// the tree, its object ids and the hooks that follow are those a read would give. References are still
// resolved from the document against the new tree, as a read resolves them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/value.hpp"
#include "platform/scene_files/scene_json.hpp"

namespace yearling {

class Engine;
struct FieldInfo;
struct TypeInfo;

struct SceneRecording {
    static constexpr std::uint32_t kRoot = UINT32_MAX; // the scene's hidden root, in place of a node index

    enum class Op : std::uint8_t {
        Node,      // a child of `target` (a node index or kRoot) named by the text value
        Name,      // node `target` renamed (a prefab placement's name)
        Tag,       // text
        Layer,     // whole number
        Active,    // bool
        Position,  // vec3
        Rotation,  // quat
        Scale,     // vec3
        Component, // a component of class `type` on node `target`
        Enabled,   // behaviour `target` (a component index) enabled or not
        Field,     // `field` of component `target` set to the value
    };
    struct Step {
        Op op;
        std::uint32_t target;
        const TypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;
        Value value;
    };
    // One file being built, as the read knew it; `base` is the node its paths start from.
    struct Source {
        SceneSource source;
        std::uint32_t base = kRoot;
    };
    // A field that needed the finished tree: resolved again from its place in the document.
    struct Late {
        std::uint32_t component;
        const FieldInfo* field;
        const nlohmann::json* json;
        std::uint32_t source;
        std::string pointer;
    };

    std::shared_ptr<const nlohmann::json> document;
    // Each prefab file the build read, in the order it first asked for them.
    std::vector<std::pair<std::filesystem::path, std::shared_ptr<const nlohmann::json>>> prefabs;
    std::vector<Step> steps;
    std::vector<Source> sources;
    std::vector<Late> late;
    std::uint32_t nodes = 0;
    std::uint32_t components = 0;
};

// The recordings of the scene files an engine has loaded, by file path.
class SceneRecordings {
public:
    static constexpr std::size_t kMaxScenes = 16; // more than the game's scenes

    std::shared_ptr<const SceneRecording> find(const std::string& path);
    void keep(const std::string& path, std::shared_ptr<const SceneRecording> recording);
    void forget(const std::string& path) { kept_.erase(path); }
    void clear() { kept_.clear(); }
    std::size_t size() const { return kept_.size(); }

    std::uint64_t replays() const { return replays_; } // loads done from a recording, for tests
    void count_replay() { ++replays_; }

private:
    struct Kept {
        std::shared_ptr<const SceneRecording> recording;
        std::uint64_t used = 0;
    };
    std::map<std::string, Kept, std::less<>> kept_;
    std::uint64_t clock_ = 0;
    std::uint64_t replays_ = 0;
};

// The engine's recordings, made on first use.
SceneRecordings& scene_recordings(Engine& engine);

} // namespace yearling
