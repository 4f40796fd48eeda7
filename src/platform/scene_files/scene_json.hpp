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

// A spot names its parent and its own step, and the pointer text is only written out when an error (or a
// copy that may outlive the parent) needs it: a load takes tens of thousands of steps and fails on none.
// A spot made by `/` refers to the one it was made from, so it must not outlive it; a copy stands alone.
class SceneSpot {
public:
    explicit SceneSpot(const SceneSource& source, std::string pointer = {});
    SceneSpot(const SceneSpot& other);
    SceneSpot& operator=(const SceneSpot& other);

    SceneSpot operator/(std::string_view key) const; // a member, escaped as a JSON pointer token
    SceneSpot operator/(std::size_t index) const;    // an element of a list
    const SceneSource& source() const { return *source_; }
    std::string pointer() const;
    [[noreturn]] void fail(const std::string& reason) const; // throws SceneError(file, pointer, reason)

private:
    SceneSpot(const SceneSpot& parent, std::string_view key, std::size_t index)
        : source_(parent.source_), parent_(&parent), key_(key), index_(index) {}
    void write(std::string& out) const;

    static constexpr std::size_t kKeyStep = static_cast<std::size_t>(-1); // index_ of a member step
    const SceneSource* source_;
    const SceneSpot* parent_ = nullptr; // null: the whole pointer is in `text_`
    std::string_view key_;              // a member step's key (it lives in the document)
    std::size_t index_ = 0;             // a list step's index, or kKeyStep
    std::string text_;
};

// Reads and parses a whole JSON file; a missing, unreadable or malformed file fails at `at`.
nlohmann::json read_json_file(const std::filesystem::path& path, const SceneSpot& at);
// The two halves of that: the file's bytes, and their parse.
std::string read_file_text(const std::filesystem::path& path, const SceneSpot& at);
nlohmann::json parse_json_text(const std::string& text, const SceneSpot& at);

std::string json_kind(const nlohmann::json& json); // "a text", "a list", ... for "got ..." in errors

} // namespace yearling
