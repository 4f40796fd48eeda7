#pragma once
// Parsed scene and prefab files kept between loads. A playthrough loads the same few files again and again,
// and parsing one was most of its load. A kept document is used only for the very bytes it was parsed from:
// the file is read again and compared unless its stamp (device, inode, size, modification and change times)
// is the one it had when its bytes were last seen, and that stamp was already old then, so that any write
// since would have left a later change time. An edited file is never served stale; a file that fails to
// read or parse is not kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace yearling {

class Engine;
class SceneSpot;

class SceneDocuments {
public:
    static constexpr std::size_t kMaxFiles = 64; // more than the game's scenes and prefabs together

    // The document of a file, parsed anew only when its bytes changed; fails at `at` as read_json_file
    // does. The document stays valid for as long as the pointer is held.
    std::shared_ptr<const nlohmann::json> get(const std::filesystem::path& path, const SceneSpot& at);
    void clear() { files_.clear(); }
    std::size_t size() const { return files_.size(); }
    std::uint64_t parses() const { return parses_; } // how many documents were parsed, for tests
    std::uint64_t reads() const { return reads_; }   // how many times a file's bytes were read

    // A file's stamp: what changes whenever its bytes can have changed.
    struct Stamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified_ns = 0, changed_ns = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct File {
        std::string text;
        std::shared_ptr<const nlohmann::json> document;
        Stamp stamp;
        bool stamp_settled = false; // the stamp was older than the file systems' clock grain when last read
        std::uint64_t used = 0;     // when it was last asked for: the oldest goes first when full
    };
    std::map<std::string, File, std::less<>> files_;
    std::uint64_t clock_ = 0;
    std::uint64_t parses_ = 0;
    std::uint64_t reads_ = 0;
};

// The engine's cache, made on first use.
SceneDocuments& scene_documents(Engine& engine);

} // namespace yearling
