#pragma once
// Where a value sits in a scene or prefab file, for errors that name the file and the JSON pointer.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace yearling {

class Node;

// One file being built: a scene, or one placement of a prefab.
struct SceneSource {
    std::string file;       // names the file in errors
    std::string placed;     // prefabs: where this copy was placed, appended to every error
    Node* base = nullptr;   // what "/" starts from: the scene's hidden root or the prefab's own root
    bool is_prefab = false; // "/" alone names the prefab root; in a scene it names nothing
};

class SceneSpot {
public:
    explicit SceneSpot(const SceneSource& source, std::string pointer = {});

    SceneSpot operator/(std::string_view key) const; // a member, escaped as a JSON pointer token
    SceneSpot operator/(std::size_t index) const;    // an element of a list
    const SceneSource& source() const { return *source_; }
    const std::string& pointer() const { return pointer_; }
    [[noreturn]] void fail(const std::string& reason) const; // throws SceneError(file, pointer, reason)

private:
    const SceneSource* source_;
    std::string pointer_;
};

// Reads and parses a whole JSON file; a missing, unreadable or malformed file fails at `at`.
nlohmann::json read_json_file(const std::filesystem::path& path, const SceneSpot& at);

std::string json_kind(const nlohmann::json& json); // "a text", "a list", ... for "got ..." in errors

} // namespace yearling
