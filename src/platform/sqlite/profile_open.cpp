#include "platform/sqlite/profile_open.hpp"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/sqlite/profile_checks.hpp"
#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_rows.hpp"
#include "platform/sqlite/wal_scan.hpp"

namespace yearling {

namespace {

using Clock = std::chrono::system_clock;

// What is at path: nothing, a file, or something that is not a file (a folder, a socket...).
enum class Found { Nothing, File, NotAFile };

Found look_at(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return Found::Nothing;
        throw std::system_error(errno, std::generic_category(), "cannot look at " + path.string());
    }
    return S_ISREG(info.st_mode) ? Found::File : Found::NotAFile;
}

// The database at path, checked and loaded; throws SqliteError (see is_bad_file) or std::system_error.
std::unique_ptr<SqliteProfileStore> open_checked(const std::filesystem::path& path, const std::string& vfs,
                                                 ProfileLock& lock) {
    if (look_at(path) == Found::Nothing) {
        // A WAL without its database would be replayed into the new one: it goes aside first.
        const auto wal = ProfileFiles::wal_of(path);
        if (look_at(wal) != Found::Nothing) ProfileFiles::move_aside(wal, "orphan", Clock::now());
        ProfileFiles::create_private_file(path); // SQLite would create it 0644
    } else if (::access(path.c_str(), W_OK) != 0 && errno == EACCES) {
        throw SqliteError(SQLITE_READONLY, path.string() + " is read-only: the game could not save to it");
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

// VACUUM INTO a scratch file, synced, then renamed to `to`: a crash at any point leaves either the old
// file at `to` (or none) or the whole new one, never a part of it.
void copy_atomically(SqliteDatabase& from, const std::filesystem::path& scratch,
                     const std::filesystem::path& to, const ProfileFiles& files, bool replace) {
    ::unlink(scratch.c_str()); // a leftover of a crash in here; this game holds the lock
    ProfileFiles::create_private_file(scratch);
    SqliteStatement vacuum = from.prepare("VACUUM INTO ?1");
    vacuum.bind(1, std::string_view(scratch.native()));
    vacuum.step();
    ProfileFiles::sync_file(scratch);
    if (replace) {
        if (::rename(scratch.c_str(), to.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot rename " + scratch.string());
    } else {
        ProfileFiles::rename_new(scratch, to);
    }
    files.sync_folder();
}

// What the backup holds, read only; nullopt when there is none. Throws SqliteError: is_bad_file when
// the backup itself is bad.
struct BackupView {
    std::size_t keys = 0;
    std::int64_t stamp = 0;
};

std::optional<BackupView> look_at_backup(const ProfileFiles& files, const std::string& vfs) {
    const Found found = look_at(files.backup());
    if (found == Found::Nothing) return std::nullopt;
    if (found == Found::NotAFile)
        throw SqliteError(SQLITE_NOTADB, files.backup().string() + " is not a file");
    SqliteDatabase backup = SqliteDatabase::open(files.backup(), SqliteDatabase::Mode::ReadOnly, vfs);
    check_integrity(backup);
    check_ours(backup);
    const ProfileRows rows = read_profile_rows(backup);
    return BackupView{rows.values.size(), rows.stamp};
}

// Copies the checked backup to the database path, which must be free (the bad file moved aside).
void restore_backup(const ProfileFiles& files, const std::string& vfs) {
    SqliteDatabase backup = SqliteDatabase::open(files.backup(), SqliteDatabase::Mode::ReadOnly, vfs);
    copy_atomically(backup, files.restore_scratch(), files.database(), files, false);
}

// Writes the checked database to the backup, never replacing a backup that holds more than it does
// (keys are never removed, so a smaller profile has lost something) or one of a later commit.
void take_backup(SqliteProfileStore& store, const ProfileFiles& files, const std::string& vfs) {
    std::optional<BackupView> old;
    try {
        old = look_at_backup(files, vfs);
    } catch (const SqliteError& e) {
        if (!is_bad_file(e)) throw;
        // A bad backup is replaced by a good one; the bad one is worth nothing next to it.
    }
    if (old && (old->keys > store.all().size() || old->stamp > store.stamp()))
        throw std::runtime_error("the backup holds later progress than the profile; it is kept as it is");
    copy_atomically(store.database(), files.backup_scratch(), files.backup(), files, true);
}

void remove_database_files(const ProfileFiles& files) {
    for (const auto& file :
         {files.database(), ProfileFiles::wal_of(files.database()), ProfileFiles::shm_of(files.database())})
        std::filesystem::remove(file);
}

// The profile of one attempt to open: the database, a move aside and a restore where one is needed.
class Opening {
public:
    Opening(const ProfileFiles& files, const std::string& vfs, ProfileLock& lock)
        : files_(files), vfs_(vfs), lock_(lock) {}

    std::unique_ptr<SqliteProfileStore> run(std::vector<ProfileNotice>& notices);

private:
    // Why the database is not used as it is.
    enum class Reason { Bad, Missing, Empty, Older, DamagedWal };

    std::unique_ptr<SqliteProfileStore> go_back(Reason reason, const std::string& why,
                                                std::vector<ProfileNotice>& notices);
    std::unique_ptr<SqliteProfileStore> salvage(const std::string& why, std::vector<ProfileNotice>& notices);

    const ProfileFiles& files_;
    const std::string& vfs_;
    ProfileLock& lock_;
};

std::unique_ptr<SqliteProfileStore> Opening::run(std::vector<ProfileNotice>& notices) {
    const Found found = look_at(files_.database());
    if (found == Found::NotAFile)
        return go_back(Reason::Bad, files_.database().string() + " is not a file", notices);
    if (found == Found::Nothing) {
        std::optional<BackupView> backup;
        try {
            backup = look_at_backup(files_, vfs_);
        } catch (const SqliteError& e) {
            if (!is_bad_file(e)) throw;
        }
        if (backup && backup->keys > 0) return go_back(Reason::Missing, "it is missing", notices);
        return open_checked(files_.database(), vfs_, lock_); // a fresh profile (a bad backup: see below)
    }
    if (const WalScan wal = WalScan::of(ProfileFiles::wal_of(files_.database())); wal.garbled)
        return salvage(wal.why, notices);
    std::unique_ptr<SqliteProfileStore> store;
    // A read that failed can look like a damaged page (a short read gives zeros): a file is only bad when it
    // fails its checks three times in a row.
    for (int check = 1; !store; ++check) {
        try {
            store = open_checked(files_.database(), vfs_, lock_);
        } catch (const SqliteError& bad) {
            if (!is_bad_file(bad)) throw;
            if (check == 3) return go_back(Reason::Bad, bad.what(), notices);
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * check));
        }
    }
    std::optional<BackupView> backup;
    try {
        backup = look_at_backup(files_, vfs_);
    } catch (const SqliteError& e) {
        if (!is_bad_file(e)) throw;
        return store; // the next backup replaces it
    }
    if (!backup) return store;
    // Keys are never removed: a profile with none, next to a backup with some, has lost them.
    if (store->all().empty() && backup->keys > 0) {
        store.reset();
        return go_back(Reason::Empty, "it holds no keys", notices);
    }
    // A lost or cut-short WAL leaves the database where it stood before the backup was taken.
    if (store->stamp() < backup->stamp) {
        const std::string why = "its last commit (" + std::to_string(store->stamp()) +
                                ") is older than the backup's (" + std::to_string(backup->stamp) + ")";
        store.reset();
        return go_back(Reason::Older, why, notices);
    }
    return store;
}

// A garbled WAL: SQLite would take the frames before the damage and drop the rest. What that gives is read
// from a copy; the newer of it and the backup is used, and the damaged files are kept aside as they were.
std::unique_ptr<SqliteProfileStore> Opening::salvage(const std::string& why,
                                                     std::vector<ProfileNotice>& notices) {
    const std::filesystem::path copy = files_.restore_scratch();
    const auto remove_copy = [&] {
        for (const auto& file : {copy, ProfileFiles::wal_of(copy), ProfileFiles::shm_of(copy)})
            ::unlink(file.c_str());
    };
    remove_copy();
    std::filesystem::copy_file(files_.database(), copy);
    std::filesystem::copy_file(ProfileFiles::wal_of(files_.database()), ProfileFiles::wal_of(copy));
    std::optional<std::int64_t> copy_stamp;
    try {
        SqliteDatabase database = SqliteDatabase::open(copy, SqliteDatabase::Mode::ReadWrite, vfs_);
        check_integrity(database);
        check_ours(database);
        copy_stamp = read_profile_rows(database).stamp;
        database.exec("PRAGMA wal_checkpoint(TRUNCATE)"); // the copy stands alone in one file
    } catch (const SqliteError& bad) {
        if (!is_bad_file(bad)) throw;
    }
    std::optional<BackupView> backup;
    try {
        backup = look_at_backup(files_, vfs_);
    } catch (const SqliteError& bad) {
        if (!is_bad_file(bad)) throw;
    }
    if (!copy_stamp || (backup && backup->stamp > *copy_stamp)) {
        remove_copy();
        return go_back(Reason::DamagedWal, why, notices);
    }
    const auto aside = ProfileFiles::move_aside(files_.database(), "damaged-wal", Clock::now());
    ProfileFiles::sync_file(copy);
    ProfileFiles::rename_new(copy, files_.database());
    remove_copy();
    files_.sync_folder();
    notices.push_back(
        {"Your profile's journal was damaged, so the game kept what could be read of it, which is "
         "newer than its last good copy. The damaged file was kept as " +
             aside.filename().string() + ".",
         "profile: " + files_.database().string() + " is not used as it was (" + why + "); kept as " +
             aside.string() + "; went on from what SQLite reads of it"});
    return open_checked(files_.database(), vfs_, lock_);
}

std::unique_ptr<SqliteProfileStore> Opening::go_back(Reason reason, const std::string& why,
                                                     std::vector<ProfileNotice>& notices) {
    const auto now = Clock::now();
    std::filesystem::path aside;
    if (reason != Reason::Missing) {
        static constexpr const char* kLabels[] = {"corrupt", "missing", "empty", "older", "damaged-wal"};
        aside = ProfileFiles::move_aside(files_.database(), kLabels[static_cast<int>(reason)], now);
    }
    std::unique_ptr<SqliteProfileStore> store;
    std::string log_from = "starting a new profile";
    std::optional<BackupView> backup;
    try {
        backup = look_at_backup(files_, vfs_);
        if (backup) {
            restore_backup(files_, vfs_);
            store = open_checked(files_.database(), vfs_, lock_);
            log_from = "restored " + files_.backup().string();
        }
    } catch (const SqliteError& backup_bad) {
        if (!is_bad_file(backup_bad)) throw;
        // A copy made of the backup is ours and worth nothing; the backup itself is kept aside.
        remove_database_files(files_);
        const auto backup_aside = ProfileFiles::move_aside(files_.backup(), "corrupt", now);
        log_from = "the backup is bad too (" + std::string(backup_bad.what()) + "), kept as " +
                   backup_aside.string() + "; starting a new profile";
    }
    const std::string went = store ? "the game went back to its last good copy" : "a new profile was started";
    std::string notice;
    switch (reason) {
    case Reason::Bad:
        notice = "Your profile could not be read, so " + went + ". The unreadable file was kept as " +
                 aside.filename().string() + ".";
        break;
    case Reason::Missing:
        notice = "Your profile was missing, so " + went + ".";
        break;
    case Reason::Empty:
        notice = "Your profile was empty, so " + went + ". The empty file was kept as " +
                 aside.filename().string() + ".";
        break;
    case Reason::Older:
        notice = "Your profile had lost its latest progress, so " + went +
                 ", which is newer. The older file was kept as " + aside.filename().string() + ".";
        break;
    case Reason::DamagedWal:
        notice = "Your profile's journal was damaged, so " + went +
                 ", which is newer. The damaged file was kept as " + aside.filename().string() + ".";
        break;
    }
    const char* verdict = reason == Reason::Bad ? " is bad (" : " is not used (";
    notices.push_back({notice, "profile: " + files_.database().string() + verdict + why + ")" +
                                   (aside.empty() ? "" : "; kept as " + aside.string()) + "; " + log_from});
    return store ? std::move(store) : open_checked(files_.database(), vfs_, lock_);
}

ProfileOpenResult refuse(ProfileOpenResult::Status status, std::filesystem::path folder,
                         std::string message) {
    ProfileOpenResult result;
    result.status = status;
    result.folder = std::move(folder);
    result.message = std::move(message);
    return result;
}

// The player's words for an error that leaves the files where they are.
std::string stop_message(const std::filesystem::path& folder, const SqliteError& error, int attempts) {
    std::string what = error.what();
    switch (error.primary_code()) {
    case SQLITE_FULL:
        return "cannot open the profile in " + folder.string() + ": the disk is full (" + what +
               "); nothing was changed. Free some space and start the game again";
    case SQLITE_IOERR:
        return "cannot read the profile in " + folder.string() + ": the disk reported an error " +
               std::to_string(attempts) + " times (" + what +
               "); nothing was moved or changed. Check the disk and start the game again";
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return "cannot open the profile in " + folder.string() + ": " + what +
               "; nothing was changed. Make the files writable and start the game again";
    default:
        return "cannot open the profile in " + folder.string() + ": " + what + "; nothing was changed";
    }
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
    // Leftovers of a crash while a copy was being made; the copies they were to become are whole.
    for (const auto& scratch : {files.restore_scratch(), files.backup_scratch()})
        ::unlink(scratch.c_str());

    std::vector<ProfileNotice> notices;
    std::unique_ptr<SqliteProfileStore> store;
    // An I/O error may pass (a read that failed once): tried again, and only then a stop. Every attempt
    // starts from what is on disk, so a half-done one is taken up where it stopped.
    constexpr int kAttempts = 3;
    for (int attempt = 1; !store; ++attempt) {
        try {
            store = Opening(files, options.vfs, lock).run(notices);
        } catch (const SqliteError& e) {
            if (is_io_error(e) && attempt < kAttempts) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
                continue;
            }
            return refuse(Status::Failed, *folder, stop_message(*folder, e, attempt));
        } catch (const std::exception& e) {
            return refuse(Status::Failed, *folder,
                          "cannot open the profile in " + folder->string() + ": " + e.what());
        }
    }

    for (ProfileNotice& notice : notices)
        store->notify(std::move(notice));
    try {
        take_backup(*store, files, options.vfs);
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
