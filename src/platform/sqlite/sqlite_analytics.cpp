/*
 * Keeps progression events in memory and copies them to the profile's database. progression() adds
 * each event to two lists: sent_, this run's record, and waiting_, which flush() writes out in one
 * transaction and empties only after the commit. The export is static and reads the table through
 * whichever connection it is given.
 */
#include "platform/sqlite/sqlite_analytics.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/analytics.hpp"
#include "platform/sqlite/sqlite_database.hpp"
#include "platform/sqlite/sqlite_transaction.hpp"
#include "platform/sqlite/utc_stamp.hpp"

namespace yearling {

namespace {

constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS analytics_events ("
                                     "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "status TEXT NOT NULL, "
                                     "text TEXT NOT NULL, "
                                     "sent_at TEXT NOT NULL)";

} // namespace

// A cap below 1 becomes 1: with 0 the trim in flush() would delete every row up to max(id), the
// new ones included.
SqliteAnalytics::SqliteAnalytics(SqliteDatabase& database, bool enabled, std::int64_t cap)
    : database_(database), enabled_(enabled), cap_(cap < 1 ? 1 : cap) {}

void SqliteAnalytics::initialise() {
    if (enabled_) flush();
}

void SqliteAnalytics::progression(ProgressionStatus status, std::string_view text) {
    if (!enabled_) return;
    sent_.push_back({status, std::string(text)});
    // The time is taken here, not in flush(), so an event that has to wait keeps the moment it was
    // sent.
    waiting_.push_back({status, std::string(text), iso_utc_stamp(std::chrono::system_clock::now())});
    flush();
}

bool SqliteAnalytics::flush() {
    if (waiting_.empty()) return true;
    if (!database_.is_open()) return false;
    try {
        // Reached only when an event waits, so a run without events adds no table. It is created
        // before the transaction opens, so a failed insert does not undo it while table_ready_
        // stays true.
        if (!table_ready_) {
            database_.exec(kSchema);
            table_ready_ = true;
        }
        SqliteTransaction transaction(database_);
        SqliteStatement insert = database_.prepare("INSERT INTO analytics_events (status, text, sent_at) "
                                                   "VALUES (?1, ?2, ?3)");
        for (const Waiting& event : waiting_) {
            insert.reset();
            insert.bind(1, to_text(event.status)).bind(2, event.text).bind(3, event.sent_at);
            insert.step();
        }
        insert.reset();
        // Ids only grow (AUTOINCREMENT), so the newest cap_ rows are those above max(id) - cap_.
        SqliteStatement trim = database_.prepare(
            "DELETE FROM analytics_events WHERE id <= (SELECT max(id) FROM analytics_events) - ?1");
        // With a cap of 10000 and a newest id of 10003, ids 1 to 3 go; with a newest id of 5 the
        // limit is negative and nothing does.
        trim.bind(1, cap_);
        trim.step();
        transaction.commit();
    } catch (const SqliteError&) {
        return false; // rolled back: every waiting event is tried again, in order
    }
    waiting_.clear();
    return true;
}

std::string SqliteAnalytics::export_json_lines(SqliteDatabase& database) {
    SqliteStatement exists =
        database.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'analytics_events'");
    // Without the table, preparing the SELECT below would throw; a profile that never stored an
    // event exports as an empty string.
    if (!exists.step()) return {};
    std::string lines;
    SqliteStatement select =
        database.prepare("SELECT id, status, text, sent_at FROM analytics_events ORDER BY id");
    while (select.step()) {
        // ordered_json keeps the keys in the order they are set here; the plain json type would
        // sort them by name.
        nlohmann::ordered_json line;
        line["id"] = select.column_int(0);
        line["status"] = select.column_text(1);
        line["text"] = select.column_text(2);
        line["sent_at"] = select.column_text(3);
        // A text that is not UTF-8 still exports, with its bad bytes replaced.
        lines += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        lines += '\n';
    }
    return lines;
}

} // namespace yearling
