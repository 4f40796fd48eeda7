#pragma once
// SceneBuilder: one load of a scene file. Makes the nodes and components of the tree (prefabs expanded in
// place), then, once the whole tree stands, resolves node paths, component references and button bindings,
// so references may point forward. No hooks run: the scene it builds into must not be live yet.
//
// The file: {"nodes": [NODE, ...]}, a prefab (content/prefabs/<Name>.json) the same with exactly one node.
//   NODE     {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z]
//            (degrees), "scale": [x,y,z], "components": [COMPONENT, ...], "children": [NODE, ...]}; name
//            required
//   instance {"prefab": "Name"} with optional name, tag, layer, active, transform (they win over the prefab's
//            root) and children (appended after the prefab's own)
//   COMPONENT {"type": "Class", "enabled": bool (behaviours), "<field>": value, ...}
//   values   by field kind: bool; whole number; number; text; [x,y,z]; colour [r,g,b(,a)] in 0..1 or
//            "#rrggbb(aa)"; rotation [x,y,z,w] or {"euler": [x,y,z]}; node or component: a path or null;
//            list: an array; binding: {"target": path, "class": "Class" | "Node", "operation", "args": [...]}
//            whose args are numbers, texts, bools or {"node": path}
//   render   scenes only: {"skybox": material name, "fogColor": [r,g,b], "fogDensity", "lightDirection":
//            [x,y,z], "ambient": [r,g,b]}, each optional
//   paths    "/A/B" by names from the scene's top, first match; in a prefab file from the prefab's own root
//            ("/" is that root)
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/type_info.hpp"
#include "platform/scene_files/scene_json.hpp"
#include "platform/scene_files/scene_recording.hpp"

namespace yearling {

class Component;
class Engine;
class Node;

class SceneBuilder {
public:
    static constexpr std::size_t kMaxDepth = 128;    // nesting of nodes, prefabs included
    static constexpr std::size_t kMaxNodes = 100000; // in one scene, every prefab copy counted

    SceneBuilder(Engine& engine, Node& root); // root: the hidden root of the scene being built

    // Builds a scene document under the root; throws SceneError, and then the nodes made so far are gone.
    // With a recording, also writes down every step it took (see scene_recording.hpp).
    void build(const nlohmann::json& document, const std::string& file_name,
               SceneRecording* recording = nullptr);
    // Takes the steps of a recorded build again, from its documents, which the caller has checked are
    // still those of the files. Throws as build does, and then the nodes made so far are gone.
    void replay(const SceneRecording& recording);

private:
    // A field whose value needs the finished tree: references and bindings.
    struct LateField {
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* json;
        SceneSpot at;
        std::uint32_t component_index; // in the recording, when there is one
    };

    const nlohmann::json& node_list(const nlohmann::json& document, const SceneSpot& at);
    Node& build_node(const nlohmann::json& json, Node& parent, const SceneSpot& at, std::size_t depth);
    Node& build_prefab_instance(const nlohmann::json& json, Node& parent, const SceneSpot& at,
                                std::size_t depth);
    void build_children(const nlohmann::json& json, Node& node, const SceneSpot& at, std::size_t depth);
    void apply_node_keys(Node& node, const nlohmann::json& json, const SceneSpot& at);
    void build_component(Node& node, const nlohmann::json& json, const SceneSpot& at);
    void set_field(Component& component, const FieldInfo& field, const Value& value, const SceneSpot& at);
    const nlohmann::json& prefab_document(const std::string& name, const std::filesystem::path& file,
                                          const SceneSpot& placed_at, const SceneSpot& file_at);

    void resolve(const LateField& late);
    Value field_value(const FieldInfo& field, FieldKind kind, const nlohmann::json& json,
                      const SceneSpot& at);
    Value reference(const FieldInfo& field, FieldKind kind, const nlohmann::json& json, const SceneSpot& at);
    Value binding(const nlohmann::json& json, const SceneSpot& at);
    Value binding_argument(FieldKind kind, const nlohmann::json& json, const SceneSpot& at);
    Node& find_node(const nlohmann::json& path, const SceneSpot& at);
    void remove_built(std::size_t kept);

    // Recording: each call writes down one step, when a recording is being made.
    void record(SceneRecording::Op op, const Node& node, Value value);
    std::uint32_t record_node(const Node& parent, const Node& made);
    std::uint32_t record_component(const Node& node, const TypeInfo& type);
    void record_source(const SceneSource& source);

    Engine& engine_;
    Node& root_;
    std::deque<SceneSource> sources_; // stable: spots point at them
    // Each prefab file read once per load; held, so the engine's cache may drop it meanwhile.
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> prefabs_;
    std::vector<std::string> prefab_chain_; // prefabs being expanded, outermost first
    std::vector<LateField> late_;
    std::size_t node_count_ = 0;
    SceneRecording* recording_ = nullptr;
    std::unordered_map<const Node*, std::uint32_t> node_index_;          // while recording
    std::unordered_map<const SceneSource*, std::uint32_t> source_index_; // while recording
};

} // namespace yearling
