#pragma once
// Opening the profile of a real game: the folder, its lock, the checks of the database file, moving a bad
// file aside, going back to the last good copy, and the copy taken at each clean start.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sqlite/sqlite_profile_store.hpp"

namespace yearling {

struct ProfileOpenOptions {
    std::optional<std::filesystem::path> folder; // --profile DIR; none: the user's data folder
    std::string vfs;                             // SQLite VFS to use; empty: the default one
};

struct ProfileOpenResult {
    enum class Status {
        Opened, // store is set; its take_notices() says what was repaired, if anything
        Busy,   // another game holds the profile: message says so; nothing of its files was touched
        Failed, // the folder or the database cannot be used at all: message says why
    };
    static constexpr int kBusyExitStatus = 2;
    static constexpr int kFailedExitStatus = 2;

    Status status = Status::Failed;
    std::filesystem::path folder;              // the profile's folder (empty when none was found)
    std::unique_ptr<SqliteProfileStore> store; // Opened only
    std::string message;                       // Busy, Failed: one line for the player (stderr)

    int exit_status() const; // 0 when opened, else the status the game exits with
};

// Never throws for a bad file or folder: every such case is a status and a message.
ProfileOpenResult open_profile_store(const ProfileOpenOptions& options);

} // namespace yearling
