#pragma once
// ProfileFiles: where a profile's files live and the few file operations its store needs: a private
// folder and files, and moving a bad file aside under a name that is new, never replacing anything.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace yearling {

class ProfileFiles {
public:
    explicit ProfileFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The folder: `given` (--profile DIR) as is; else $XDG_DATA_HOME/yearling when that is absolute; else
    // $HOME/.local/share/yearling; nullopt when neither variable helps. Null pointers mean unset.
    static std::optional<std::filesystem::path>
    resolve_folder(const std::optional<std::filesystem::path>& given, const char* xdg_data_home,
                   const char* home);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path database() const { return folder_ / "profile.sqlite"; }
    std::filesystem::path lock() const { return folder_ / "profile.lock"; }
    std::filesystem::path backup() const { return folder_ / "profile.sqlite.backup"; }
    std::filesystem::path backup_scratch() const { return folder_ / "profile.sqlite.backup.tmp"; }
    static std::filesystem::path wal_of(const std::filesystem::path& db) { return db.string() + "-wal"; }
    static std::filesystem::path shm_of(const std::filesystem::path& db) { return db.string() + "-shm"; }

    void create_folder() const; // missing folders made 0700; throws std::system_error
    static void create_private_file(const std::filesystem::path& file); // new empty 0600 file, or throws
    static void make_private(const std::filesystem::path& file);        // chmod 0600 when it exists

    // Renames file, with its -wal and -shm when present, to "<file>.<label>-YYYYMMDD-HHMMSS" (UTC), adding
    // "-2", "-3", ... while any of the three names is taken. Returns the new name; throws std::system_error.
    static std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view label,
                                            std::chrono::system_clock::time_point now);

private:
    std::filesystem::path folder_;
};

} // namespace yearling
