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
#include "platform/sqlite/sqlite_transaction.hpp"

namespace yearling {

namespace {

// Not "kind IN (...)": SQLite builds a temporary index for an IN list each time a row is checked.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'text'), "
    "value NOT NULL) WITHOUT ROWID";

constexpr std::string_view kUpsert =
    "INSERT INTO profile (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// SQLite turns a NaN into NULL, which the table refuses; it is kept as this text under kind 'float'.
constexpr std::string_view kNanText = "NaN";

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
    database_.exec(kSchema);
    database_.exec(profile_sums_schema());
    database_.exec(profile_stamp_schema());
    upsert_ = database_.prepare(kUpsert);
    sum_upsert_ = database_.prepare(profile_sum_upsert());
    stamp_upsert_ = database_.prepare(profile_stamp_upsert());
    for (auto& [key, value] : rows.values)
        values_.insert_or_assign(std::move(key), std::move(value));
    stamp_ = rows.stamp;
    // A profile of an older game (or rows typed in by hand) gets its checksums now, in one transaction.
    if (!rows.unsealed.empty()) seal(rows.unsealed);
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
    return kSchema;
}

std::string_view SqliteProfileStore::upsert_sql() {
    return kUpsert;
}

void SqliteProfileStore::seal(const std::vector<std::string>& keys) {
    SqliteTransaction transaction(database_);
    for (const std::string& key : keys) {
        sum_upsert_.reset();
        sum_upsert_.bind(1, key).bind(2, profile_row_sum(key, values_.find(key)->second));
        sum_upsert_.step();
    }
    sum_upsert_.reset();
    stamp_upsert_.reset();
    stamp_upsert_.bind(1, stamp_ + 1);
    stamp_upsert_.step();
    stamp_upsert_.reset();
    transaction.commit();
    ++stamp_;
}

void SqliteProfileStore::set_int(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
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
    } else if (auto* old = std::get_if<std::string>(&found->second)) {
        if (*old == value) return;
        old->assign(value); // reuses the old text's buffer
    } else {
        found->second.emplace<std::string>(value);
    }
    mark(*found);
}

void SqliteProfileStore::bind_value(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        upsert_.bind(2, std::string_view("int")).bind(3, std::int64_t{*i});
    } else if (const auto* f = std::get_if<float>(&value)) {
        upsert_.bind(2, std::string_view("float"));
        if (std::isnan(*f)) {
            upsert_.bind(3, kNanText);
        } else {
            upsert_.bind(3, static_cast<double>(*f));
        }
    } else {
        upsert_.bind(2, std::string_view("text")).bind(3, std::get<std::string>(value));
    }
}

void SqliteProfileStore::write_rows() {
    for (const Entry* entry : dirty_) {
        upsert_.reset();
        upsert_.bind(1, entry->first);
        bind_value(entry->second);
        upsert_.step();
        sum_upsert_.reset();
        sum_upsert_.bind(1, entry->first).bind(2, profile_row_sum(entry->first, entry->second));
        sum_upsert_.step();
    }
    upsert_.reset();
    sum_upsert_.reset();
    stamp_upsert_.reset();
    stamp_upsert_.bind(1, stamp_ + 1);
    stamp_upsert_.step();
    stamp_upsert_.reset();
}

void SqliteProfileStore::failed(const SqliteError& error) {
    upsert_.reset();
    sum_upsert_.reset();
    stamp_upsert_.reset();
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
    upsert_ = SqliteStatement();
    sum_upsert_ = SqliteStatement();
    stamp_upsert_ = SqliteStatement();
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
