/*
 * Brings a profile to the in-row layout from the rows the caller has already read, writing them
 * back from memory rather than reading the tables again. The layout picks the work: create the
 * tables, rewrite every row, or seal only the unsealed ones. Each path that writes shares one
 * transaction and commits before it returns, and the result is the stamp the caller must go on
 * from.
 */
#include "platform/sqlite/profile_layout.hpp"

#include <string>
#include <unordered_set>

#include "platform/sqlite/profile_row_writer.hpp"
#include "platform/sqlite/sqlite_database.hpp"
#include "platform/sqlite/sqlite_transaction.hpp"

namespace yearling {

std::int64_t settle_profile_layout(SqliteDatabase& database, const ProfileRows& rows) {
    // An in-row profile with its count and no unsealed rows leaves here, before a transaction is
    // opened.
    if (rows.layout == ProfileLayout::InRow && rows.key_count && rows.unsealed.empty()) return rows.stamp;
    SqliteTransaction transaction(database);
    // With rows.stamp 7, each row written below gets 8; the paths that write no row still return
    // 7.
    const std::int64_t stamp = rows.stamp + 1;
    switch (rows.layout) {
    case ProfileLayout::None:
        database.exec(profile_schema());
        database.exec(profile_keys_schema());
        ProfileRowWriter(database).count_keys(0);
        transaction.commit();
        return rows.stamp; // nothing of the player's was written
    case ProfileLayout::Separate: {
        // ALTER TABLE leaves the rows as they are; each is written again below with its sum and stamp.
        database.exec("ALTER TABLE profile ADD COLUMN sum INTEGER");
        database.exec("ALTER TABLE profile ADD COLUMN stamp INTEGER");
        database.exec(profile_keys_schema());
        ProfileRowWriter writer(database);
        for (const auto& [key, value] : rows.values)
            writer.write(key, value, stamp);
        writer.count_keys(static_cast<std::int64_t>(rows.values.size()));
        writer.reset();
        // IF EXISTS lets through a profile that lacks either old table.
        database.exec("DROP TABLE IF EXISTS profile_sums");
        database.exec("DROP TABLE IF EXISTS profile_stamp");
        break;
    }
    case ProfileLayout::InRow: {
        database.exec(profile_keys_schema()); // a profile made by hand may lack it
        ProfileRowWriter writer(database);
        writer.count_keys(static_cast<std::int64_t>(rows.values.size()));
        if (rows.unsealed.empty()) {
            writer.reset();
            transaction.commit();
            return rows.stamp; // only the count, of no row
        }
        // Rows already sealed keep their stamp: of keys a and b with only b unsealed, b alone is
        // rewritten.
        const std::unordered_set<std::string> unsealed(rows.unsealed.begin(), rows.unsealed.end());
        for (const auto& [key, value] : rows.values)
            if (unsealed.contains(key)) writer.write(key, value, stamp, true);
        writer.reset();
        break;
    }
    }
    transaction.commit();
    return stamp;
}

} // namespace yearling
