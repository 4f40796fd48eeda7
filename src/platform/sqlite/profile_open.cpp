#include "platform/sqlite/profile_open.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <variant>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/utc_stamp.hpp"

namespace yearling {

namespace {

using Clock = std::chrono::system_clock;

// Errors that say the file itself is bad, so that moving it aside helps. Busy, locked, out of memory, a
// read-only folder or a full disk say nothing about the file: those fail the open and touch nothing.
bool is_bad_file(const SqliteError& error) {
    switch (error.primary_code()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // a table of another shape under our name
    case SQLITE_MISMATCH:
    case SQLITE_CANTOPEN: // e.g. a folder where the file should be
    case SQLITE_IOERR:    // unreadable
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}

void check_integrity(SqliteDatabase& database) {
    const std::string verdict = database.query_text("PRAGMA quick_check");
    if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check: " + verdict);
}

// Ours: a database with no tables yet, or one whose profile table our statements work on. Read only, so
// that another program's database goes aside exactly as it was.
void check_ours(SqliteDatabase& database) {
    SqliteStatement tables = database.prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (!tables.step() || tables.column_int(0) == 0) return;
    SqliteStatement profile =
        database.prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'profile'");
    if (!profile.step() || profile.column_int(0) == 0)
        throw SqliteError(SQLITE_NOTADB, "not a Yearling profile: it has tables but no profile table");
    database.prepare("SELECT key, kind, value FROM profile");
    database.prepare(SqliteProfileStore::upsert_sql());
}

// The database at path, checked and loaded; throws SqliteError (see is_bad_file) or std::system_error.
std::unique_ptr<SqliteProfileStore> open_checked(const std::filesystem::path& path, const std::string& vfs,
                                                 ProfileLock& lock) {
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) {
        // A WAL without its database would be replayed into the new one: it goes aside first.
        const auto wal = ProfileFiles::wal_of(path);
        if (std::filesystem::exists(std::filesystem::symlink_status(wal, missing)))
            ProfileFiles::move_aside(wal, "orphan", Clock::now());
        ProfileFiles::create_private_file(path); // SQLite would create it 0644
    }
    SqliteDatabase database = SqliteDatabase::open(path, SqliteDatabase::Mode::ReadWrite, vfs);
    // Nothing is written before every check and the load have passed: a bad file goes aside as it was.
    check_integrity(database);
    check_ours(database);
    auto store = std::make_unique<SqliteProfileStore>(std::move(database), lock);
    for (const auto& file : {path, ProfileFiles::wal_of(path), ProfileFiles::shm_of(path)})
        ProfileFiles::make_private(file);
    return store;
}

// Writes the checked database to the backup: into a scratch file first, synced, then renamed over the
// old backup, so that a crash at any point leaves a whole backup (old or new).
void take_backup(SqliteDatabase& database, const ProfileFiles& files) {
    const std::filesystem::path scratch = files.backup_scratch();
    ::unlink(scratch.c_str()); // a leftover of a crash in here; this game holds the lock
    ProfileFiles::create_private_file(scratch);
    SqliteStatement vacuum = database.prepare("VACUUM INTO ?1");
    vacuum.bind(1, std::string_view(scratch.native()));
    vacuum.step();
    const int fd = ::open(scratch.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw std::system_error(error, std::generic_category(), "cannot sync " + scratch.string());
    }
    ::close(fd);
    if (::rename(scratch.c_str(), files.backup().c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot rename " + scratch.string());
}

// Copies a checked backup to the (moved-aside, so now missing) database path.
void restore_backup(const ProfileFiles& files, const std::string& vfs) {
    SqliteDatabase backup = SqliteDatabase::open(files.backup(), SqliteDatabase::Mode::ReadOnly, vfs);
    check_integrity(backup);
    ProfileFiles::create_private_file(files.database());
    SqliteStatement vacuum = backup.prepare("VACUUM INTO ?1");
    vacuum.bind(1, std::string_view(files.database().native()));
    vacuum.step();
}

// After the database at files.database() failed its checks with `bad`: moves it aside, then goes on from
// the backup when that opens cleanly (else moves the backup aside too) or from a fresh profile.
std::unique_ptr<SqliteProfileStore> recover(const ProfileFiles& files, const std::string& vfs,
                                            ProfileLock& lock, const SqliteError& bad,
                                            std::vector<ProfileNotice>& notices) {
    const auto now = Clock::now();
    const auto aside = ProfileFiles::move_aside(files.database(), "corrupt", now);
    std::unique_ptr<SqliteProfileStore> store;
    std::string log_from = "starting a new profile";
    if (std::filesystem::exists(files.backup())) {
        try {
            restore_backup(files, vfs);
            store = open_checked(files.database(), vfs, lock);
            log_from = "restored " + files.backup().string();
        } catch (const SqliteError& backup_bad) {
            if (!is_bad_file(backup_bad)) throw;
            // The copy made of the backup is ours and worth nothing; the backup itself is kept aside.
            for (const auto& file : {files.database(), ProfileFiles::wal_of(files.database()),
                                     ProfileFiles::shm_of(files.database())})
                std::filesystem::remove(file);
            const auto backup_aside = ProfileFiles::move_aside(files.backup(), "corrupt", now);
            log_from = "the backup is bad too (" + std::string(backup_bad.what()) + "), kept as " +
                       backup_aside.string() + "; starting a new profile";
        }
    }
    notices.push_back(
        {"Your profile could not be read, so " +
             std::string(store ? "the game went back to its last good copy" : "a new profile was started") +
             ". The unreadable file was kept as " + aside.filename().string() + ".",
         "profile: " + files.database().string() + " is bad (" + bad.what() + "); kept as " + aside.string() +
             "; " + log_from});
    return store ? std::move(store) : open_checked(files.database(), vfs, lock);
}

ProfileOpenResult refuse(ProfileOpenResult::Status status, std::filesystem::path folder,
                         std::string message) {
    ProfileOpenResult result;
    result.status = status;
    result.folder = std::move(folder);
    result.message = std::move(message);
    return result;
}

} // namespace

int ProfileOpenResult::exit_status() const {
    switch (status) {
    case Status::Opened:
        return 0;
    case Status::Busy:
        return kBusyExitStatus;
    case Status::Failed:
        break;
    }
    return kFailedExitStatus;
}

ProfileOpenResult open_profile_store(const ProfileOpenOptions& options) {
    using Status = ProfileOpenResult::Status;
    const auto folder =
        ProfileFiles::resolve_folder(options.folder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) {
        return refuse(Status::Failed, {},
                      "cannot find the user's data folder: set XDG_DATA_HOME or HOME, or pass --profile DIR");
    }
    const ProfileFiles files(*folder);
    try {
        files.create_folder();
    } catch (const std::system_error& e) {
        return refuse(Status::Failed, *folder, std::string("cannot use the profile folder: ") + e.what());
    }

    auto locked = ProfileLock::acquire(files.lock());
    if (auto* refused = std::get_if<ProfileLock::Refused>(&locked)) {
        if (refused->why == ProfileLock::Refusal::Busy) {
            return refuse(Status::Busy, *folder,
                          "another Yearling is already running on the profile in " + folder->string());
        }
        return refuse(Status::Failed, *folder, "cannot lock the profile: " + refused->message);
    }
    ProfileLock& lock = std::get<ProfileLock>(locked);

    std::vector<ProfileNotice> notices;
    std::unique_ptr<SqliteProfileStore> store;
    try {
        try {
            store = open_checked(files.database(), options.vfs, lock);
        } catch (const SqliteError& bad) {
            if (!is_bad_file(bad)) throw;
            store = recover(files, options.vfs, lock, bad, notices);
        }
    } catch (const std::exception& e) {
        return refuse(Status::Failed, *folder,
                      "cannot open the profile in " + folder->string() + ": " + e.what());
    }

    for (ProfileNotice& notice : notices)
        store->notify(std::move(notice));
    try {
        take_backup(store->database(), files);
    } catch (const std::exception& e) {
        // The game can go on without a fresh copy; the old one, if any, is still whole.
        store->notify({{}, std::string("profile: no backup taken: ") + e.what()});
    }

    ProfileOpenResult result;
    result.status = Status::Opened;
    result.folder = *folder;
    result.store = std::move(store);
    return result;
}

} // namespace yearling
