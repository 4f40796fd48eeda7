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
    std::filesystem::path restore_scratch() const { return folder_ / "profile.sqlite.restore.tmp"; }
    static std::filesystem::path wal_of(const std::filesystem::path& db) { return db.string() + "-wal"; }
    static std::filesystem::path shm_of(const std::filesystem::path& db) { return db.string() + "-shm"; }

    // Missing folders made 0700, and the profile's own folder set to 0700 even when it was there before
    // with a wider mode; throws std::system_error.
    void create_folder() const;
    void sync_folder() const; // a rename into the folder survives a power cut; throws std::system_error
    static void create_private_file(const std::filesystem::path& file); // new empty 0600 file, or throws
    static void make_private(const std::filesystem::path& file);        // chmod 0600 when it exists
    static void sync_file(const std::filesystem::path& file);           // fsync; throws std::system_error
    // Renames from to to, never replacing a file at to (EEXIST then); throws std::system_error.
    static void rename_new(const std::filesystem::path& from, const std::filesystem::path& to);

    // Renames file, with its -wal and -shm when present, to "<file>.<label>-YYYYMMDD-HHMMSS" (UTC), adding
    // "-2", "-3", ... while any of the three names is taken; each moved file is made 0600. Returns the new
    // name; throws std::system_error.
    static std::filesystem::path move_aside(const std::filesystem::path& file, std::string_view label,
                                            std::chrono::system_clock::time_point now);

private:
    std::filesystem::path folder_;
};

} // namespace yearling
