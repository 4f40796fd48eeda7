#pragma once
// SqliteProfileStore: the profile of a real game. The in-memory map is the truth (reads and writes never
// touch the disk); commit() saves the keys written since the last successful commit in one transaction.
// Built by open_profile_store (profile_open.hpp), which checks the file and holds the folder's lock.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/services/profile_store.hpp"
#include "platform/sqlite/profile_lock.hpp"
#include "platform/sqlite/profile_notice.hpp"
#include "platform/sqlite/sqlite_database.hpp"
#include "platform/sqlite/sqlite_statement.hpp"

namespace yearling {

class SqliteProfileStore : public MemoryProfileStore {
public:
    // Takes over a checked database: creates the profile table when missing, loads every key (a row that
    // does not hold its kind's value is skipped, with a log-only notice), then turns on the WAL journal.
    // Takes `lock` over only once nothing can fail any more; throws SqliteError otherwise.
    SqliteProfileStore(SqliteDatabase database, ProfileLock& lock);
    ~SqliteProfileStore() override; // close()
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    void set_int(std::string_view key, std::int32_t value) override; // marks the key dirty if it changed
    void set_float(std::string_view key, float value) override;      // (floats compare by bits)
    void set_text(std::string_view key, std::string_view value) override;

    // One transaction of every dirty key; nothing when none is. On failure the transaction is rolled back,
    // the keys stay dirty for the next call, and a notice is queued once until a commit succeeds again.
    void commit() override;
    // The last commit, then the database and the lock let go; true when nothing was left unsaved.
    // Idempotent; the destructor calls it. Writes after it stay in memory only.
    bool close();

    static std::string_view schema_sql(); // the profile table, as the sqlite3 shell shows it
    static std::string_view upsert_sql(); // ?1 key, ?2 kind, ?3 value

    std::size_t dirty_count() const { return dirty_.size(); } // keys written since the last commit that saved
    bool saving_failed() const { return failing_; }           // the last commit failed
    void notify(ProfileNotice notice);                        // queues a notice (empty text: log only)
    std::vector<ProfileNotice> take_notices();                // queued since the last call, oldest first
    SqliteDatabase& database() { return database_; }          // the shared connection (analytics, tests)

private:
    using Entry = decltype(values_)::value_type;
    void mark(const Entry& entry) { dirty_.insert(&entry); }
    void bind_value(const StoredValue& value);

    ProfileLock lock_; // first in, last out: held until the database is closed
    SqliteDatabase database_;
    SqliteStatement upsert_;
    std::vector<ProfileNotice> notices_;
    std::unordered_set<const Entry*> dirty_; // map nodes never move and keys are never erased
    bool failing_ = false;
    bool closed_ = false;
};

} // namespace yearling
