#pragma once
// SqliteProfileStore: the profile of a real game. The in-memory map is the truth (reads and writes never
// touch the disk); commit() saves the keys written since the last successful commit in one transaction,
// each with its checksum, and counts the commit in the stamp. Built by open_profile_store
// (profile_open.hpp), which checks the file and holds the folder's lock.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/services/profile_store.hpp"
#include "platform/sqlite/profile_lock.hpp"
#include "platform/sqlite/profile_notice.hpp"
#include "platform/sqlite/profile_row_writer.hpp"
#include "platform/sqlite/profile_rows.hpp"
#include "platform/sqlite/sqlite_database.hpp"
#include "platform/sqlite/sqlite_statement.hpp"

namespace yearling {

class SqliteProfileStore : public MemoryProfileStore {
public:
    using Clock = std::chrono::steady_clock;
    using SyncKeys = std::function<bool(std::string_view key)>; // keys whose change is synced at once

    // Takes over a checked database: reads and checks every row (throws SqliteError(SQLITE_CORRUPT) on a
    // checksum that does not match, before anything is written), makes the tables of a new profile or
    // moves an older game's profile to rows that carry their own checksums (profile_layout.hpp), then
    // turns on the WAL journal. A row that does not hold its kind's value is skipped, with a log-only
    // notice. Takes `lock` over only once nothing can fail any more; throws SqliteError otherwise.
    SqliteProfileStore(SqliteDatabase database, ProfileLock& lock);
    ~SqliteProfileStore() override; // close()
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    void set_int(std::string_view key, std::int32_t value) override; // marks the key dirty if it changed
    void set_float(std::string_view key, float value) override;      // (floats compare by bits)
    void set_text(std::string_view key, std::string_view value) override;

    // One transaction of every dirty key, each row with its checksum and the commit's stamp; nothing when
    // none is. On failure the transaction is rolled back, the keys stay dirty for the next call, and a
    // notice is queued once until a commit succeeds again.
    // Then syncs (see sync()) when a sync key was in it, or the oldest unsynced commit is a period old.
    void commit() override;
    // Makes every commit so far survive a power cut (the WAL is synced); cheap when nothing is unsynced.
    void sync();
    // The last commit, then the database and the lock let go; true when nothing was left unsaved.
    // Idempotent; the destructor calls it. Writes after it stay in memory only.
    bool close();

    // What commit() syncs at once, and how long an unsynced commit may wait. Default: no key, 1 s.
    void set_sync_policy(SyncKeys keys, Clock::duration period = std::chrono::seconds(1));
    void set_clock(std::function<Clock::time_point()> now) { now_ = std::move(now); } // tests
    std::uint64_t sync_count() const { return syncs_; }                               // syncs done so far

    static std::string_view schema_sql(); // the profile table, as the sqlite3 shell shows it

    std::size_t dirty_count() const { return dirty_.size(); } // keys written since the last commit that saved
    bool saving_failed() const { return failing_; }           // the last commit failed
    const std::string& save_error() const {
        return save_error_;
    }                                                // why, for the player ("" when saving works)
    std::int64_t stamp() const { return stamp_; }    // commits counted in this profile so far
    void notify(ProfileNotice notice);               // queues a notice (empty text: log only)
    std::vector<ProfileNotice> take_notices();       // queued since the last call, oldest first
    SqliteDatabase& database() { return database_; } // the shared connection (analytics, tests)

private:
    using Entry = decltype(values_)::value_type;
    void mark(const Entry& entry) { dirty_.insert(&entry); }
    void write_rows(); // the dirty rows with their sums and stamp; inside a transaction
    void failed(const SqliteError& error);

    ProfileLock lock_; // first in, last out: held until the database is closed
    SqliteDatabase database_;
    ProfileRowWriter writer_;
    std::vector<ProfileNotice> notices_;
    std::unordered_set<const Entry*> dirty_; // map nodes never move and keys are never erased
    std::unordered_set<const Entry*> fresh_; // keys with no checksummed row yet (dirty too)
    std::int64_t stamp_ = 0;
    std::int64_t saved_keys_ = 0; // rows in the file that hold a checksum
    bool failing_ = false;
    bool closed_ = false;
    std::string save_error_;

    SyncKeys sync_keys_;
    Clock::duration sync_period_ = std::chrono::seconds(1);
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    bool unsynced_ = false;
    Clock::time_point unsynced_since_{};
    std::uint64_t syncs_ = 0;
};

} // namespace yearling
