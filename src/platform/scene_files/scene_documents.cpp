/*
 * Serves parsed documents from a cache that tries the cheapest proof of freshness first: an equal,
 * settled stamp, then equal bytes, then a new parse. Callers share ownership of a document, so
 * dropping an entry does not end a document still in use.
 */
#include "platform/scene_files/scene_documents.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/core/engine.hpp"
#include "platform/scene_files/scene_json.hpp"

namespace yearling {

namespace {

// Far more than any file system's time stamps lag the clock (a few milliseconds on Linux, two seconds on
// the coarsest).
constexpr std::int64_t kClockGrainNs = 3'000'000'000;

std::int64_t ns_of(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Gives nothing for a missing path or anything but a regular file; get then goes on to the read,
// which reports the error.
std::optional<SceneDocuments::Stamp> stamp_of(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return SceneDocuments::Stamp{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::uint64_t>(info.st_size), ns_of(info.st_mtim), ns_of(info.st_ctim)};
}

std::int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::shared_ptr<const nlohmann::json> SceneDocuments::get(const std::filesystem::path& path,
                                                          const SceneSpot& at) {
    const std::string key = path.string();
    auto found = files_.find(key);
    // Taken before the bytes are read: a write in between leaves a stamp that no longer matches.
    const std::optional<Stamp> stamp = stamp_of(path);
    if (found != files_.end() && stamp && found->second.stamp_settled && found->second.stamp == *stamp) {
        found->second.used = ++clock_;
        return found->second.document;
    }
    // Also taken before the read, so a write during it cannot make a change time look older than
    // it was.
    const std::int64_t read_at = now_ns();
    std::string text;
    try {
        ++reads_;
        text = read_file_text(path, at);
    } catch (...) {
        if (found != files_.end()) files_.erase(found); // gone or unreadable: nothing of it is kept
        throw;
    }
    const auto settle = [&](File& file) {
        file.stamp = stamp.value_or(Stamp{});
        // With a change at 10 s, a read at 12 s leaves the stamp unsettled and the next get reads
        // again; a read at 14 s settles it, as 10 + 3 < 14.
        file.stamp_settled = stamp && stamp->changed_ns + kClockGrainNs < read_at;
        file.used = ++clock_;
    };
    // Same bytes under a new or unsettled stamp: only the stamp is renewed, and the parse is
    // saved.
    if (found != files_.end() && found->second.text == text) {
        settle(found->second);
        return found->second.document;
    }
    // The outdated entry goes before parsing, so a parse that throws leaves no entry for this
    // path.
    if (found != files_.end()) files_.erase(found);
    ++parses_;
    auto document = std::make_shared<const nlohmann::json>(parse_json_text(text, at));
    // Makes room only once the parse has succeeded; the entry with the lowest use count on the
    // clock is the one asked for longest ago.
    if (files_.size() >= kMaxFiles)
        files_.erase(std::min_element(files_.begin(), files_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        }));
    File& file = files_.emplace(key, File{std::move(text), document, {}, false, 0}).first->second;
    settle(file);
    return document;
}

SceneDocuments& scene_documents(Engine& engine) {
    return engine.extension<SceneDocuments>();
}

} // namespace yearling
