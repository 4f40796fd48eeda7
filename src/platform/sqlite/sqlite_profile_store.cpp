#include "platform/sqlite/sqlite_profile_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_layout.hpp"
#include "platform/sqlite/sqlite_transaction.hpp"

namespace yearling {

namespace {

bool same_float(const StoredValue& stored, float value) {
    const float* old = std::get_if<float>(&stored);
    return old != nullptr && std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value);
}

// Why saving failed, in the player's words.
bool file_size_limited() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

std::string save_failure(const SqliteError& error, int system_errno) {
    // SQLite does not always keep the errno of a failed write; a size limit set on the game is told too.
    if (system_errno == EFBIG ||
        (error.primary_code() == SQLITE_IOERR && system_errno == 0 && file_size_limited()))
        return "the profile file has reached the largest file size allowed here";
    switch (error.primary_code()) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return "the profile file cannot be written (it is read-only)";
    case SQLITE_IOERR:
        return system_errno == ENOSPC ? "the disk is full" : "the disk reported an error";
    default:
        return "the profile refused the change";
    }
}

} // namespace

SqliteProfileStore::SqliteProfileStore(SqliteDatabase database, ProfileLock& lock)
    : database_(std::move(database)) {
    // Everything is read and checked before the first write, so that a bad file goes aside as it was.
    ProfileRows rows = read_profile_rows(database_);
    // A new profile gets its tables, an older game's is moved over, hand-typed rows get their checksums:
    // one transaction, before the WAL journal, so that an older profile is either as it was or moved.
    stamp_ = settle_profile_layout(database_, rows);
    writer_ = ProfileRowWriter(database_);
    for (auto& [key, value] : rows.values)
        values_.insert_or_assign(std::move(key), std::move(value));
    saved_keys_ = static_cast<std::int64_t>(values_.size());
    // WAL with synchronous=NORMAL: a commit is one append; sync() bounds what a power cut can take.
    const std::string mode = database_.query_text("PRAGMA journal_mode = WAL");
    database_.exec("PRAGMA synchronous = NORMAL");
    if (mode != "wal")
        notices_.push_back({{}, "profile: the WAL journal is not available here (" + mode + ")"});
    for (const std::string& key : rows.skipped)
        notices_.push_back({{}, "profile: key \"" + key + "\" does not hold a value of its kind; ignored"});
    lock_ = std::move(lock);
}

SqliteProfileStore::~SqliteProfileStore() {
    try {
        close();
    } catch (...) {
        // A destructor cannot report; close() already queued its notice for anyone still listening.
    }
}

std::string_view SqliteProfileStore::schema_sql() {
    return profile_schema();
}

void SqliteProfileStore::set_int(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
        fresh_.insert(&*found);
    } else {
        const auto* old = std::get_if<std::int32_t>(&found->second);
        if (old != nullptr && *old == value) return;
        found->second = value;
    }
    mark(*found);
}

void SqliteProfileStore::set_float(std::string_view key, float value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
        fresh_.insert(&*found);
    } else {
        if (same_float(found->second, value)) return;
        found->second = value;
    }
    mark(*found);
}

void SqliteProfileStore::set_text(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::string(value)).first;
        fresh_.insert(&*found);
    } else if (auto* old = std::get_if<std::string>(&found->second)) {
        if (*old == value) return;
        old->assign(value); // reuses the old text's buffer
    } else {
        found->second.emplace<std::string>(value);
    }
    mark(*found);
}

void SqliteProfileStore::write_rows() {
    // Each row carries its sum and this commit's stamp: one B-tree, so one page for a small profile.
    const std::int64_t stamp = stamp_ + 1;
    for (const Entry* entry : dirty_)
        writer_.write(entry->first, entry->second, stamp, fresh_.empty() || !fresh_.contains(entry));
    if (!fresh_.empty()) writer_.count_keys(saved_keys_ + static_cast<std::int64_t>(fresh_.size()));
    writer_.reset();
}

void SqliteProfileStore::failed(const SqliteError& error) {
    writer_.reset();
    save_error_ = save_failure(error, error.system_errno());
    if (failing_) return;
    failing_ = true;
    notices_.push_back({"Your progress cannot be saved right now: " + save_error_ +
                            ". The game goes on, and saving is tried again every frame.",
                        "profile: cannot save " + std::to_string(dirty_.size()) + " key(s) to " +
                            database_.filename() + ": " + error.what()});
}

void SqliteProfileStore::commit() {
    if (closed_) return;
    if (!dirty_.empty()) {
        bool wants_sync = false;
        try {
            SqliteTransaction transaction(database_);
            write_rows();
            transaction.commit();
        } catch (const SqliteError& error) {
            failed(error);
            return;
        }
        if (sync_keys_) {
            for (const Entry* entry : dirty_)
                wants_sync = wants_sync || sync_keys_(entry->first);
        }
        ++stamp_;
        saved_keys_ += static_cast<std::int64_t>(fresh_.size());
        fresh_.clear();
        dirty_.clear();
        if (!unsynced_) unsynced_since_ = now_();
        unsynced_ = true;
        if (failing_) {
            failing_ = false;
            save_error_.clear();
            notices_.push_back({"Your progress is being saved again.", "profile: saving works again"});
        }
        if (wants_sync) {
            sync();
            return;
        }
    }
    if (unsynced_ && now_() - unsynced_since_ >= sync_period_) sync();
}

void SqliteProfileStore::sync() {
    if (!unsynced_ || closed_) return;
    // fdatasync on any descriptor of the file flushes what SQLite's own descriptor wrote. The WAL holds
    // every commit since the last checkpoint; SQLite syncs the database itself around each checkpoint.
    const std::string db = database_.filename();
    const std::filesystem::path wal = ProfileFiles::wal_of(std::filesystem::path(db));
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) notices_.push_back({{}, "profile: cannot sync " + wal.string()});
    } else {
        if (::fdatasync(fd) != 0) notices_.push_back({{}, "profile: cannot sync " + wal.string()});
        ::close(fd);
    }
    unsynced_ = false;
    ++syncs_;
}

void SqliteProfileStore::set_sync_policy(SyncKeys keys, Clock::duration period) {
    sync_keys_ = std::move(keys);
    sync_period_ = period;
}

bool SqliteProfileStore::close() {
    if (closed_) return !failing_ && dirty_.empty();
    commit();
    closed_ = true;
    const bool saved = dirty_.empty();
    writer_ = ProfileRowWriter();
    // The last connection's close checkpoints the WAL into the database and syncs it.
    database_.close();
    lock_.release();
    return saved;
}

void SqliteProfileStore::notify(ProfileNotice notice) {
    notices_.push_back(std::move(notice));
}

std::vector<ProfileNotice> SqliteProfileStore::take_notices() {
    return std::exchange(notices_, {});
}

} // namespace yearling
