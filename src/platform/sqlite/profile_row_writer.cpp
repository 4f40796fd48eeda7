/*
 * Writes profile rows with statements prepared once and reused for each write. write() tries a
 * plain UPDATE for a known key and falls through to the upsert; one bind() serves both, since
 * their SQL numbers the parameters alike. Statements are reset before binding because SQLite
 * refuses to bind one that is still mid-run.
 */
#include "platform/sqlite/profile_row_writer.hpp"

#include <cmath>
#include <string>

#include "platform/sqlite/profile_rows.hpp"
#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {

namespace {

// SQLite turns a NaN into NULL, which the table refuses; it is kept as this text under kind 'float'.
constexpr std::string_view kNanText = "NaN";

} // namespace

ProfileRowWriter::ProfileRowWriter(SqliteDatabase& database)
    : database_(&database), upsert_(database.prepare(profile_upsert())),
      update_(database.prepare(profile_update())), keys_(database.prepare(profile_keys_upsert())) {}

void ProfileRowWriter::write(std::string_view key, const StoredValue& value, std::int64_t stamp, bool known) {
    if (known) {
        update_.reset();
        bind(update_, key, value, stamp);
        update_.step();
        // SQLite counts matched rows, so rewriting an equal value still gives 1; 0 means the key
        // has no row, and the upsert inserts it.
        if (database_->changes() == 1) return;
    }
    upsert_.reset();
    bind(upsert_, key, value, stamp);
    upsert_.step();
}

void ProfileRowWriter::bind(SqliteStatement& statement, std::string_view key, const StoredValue& value,
                            std::int64_t stamp) {
    statement.bind(1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        statement.bind(2, std::string_view("int")).bind(3, std::int64_t{*i});
    } else if (const auto* f = std::get_if<float>(&value)) {
        statement.bind(2, std::string_view("float"));
        if (std::isnan(*f)) {
            statement.bind(3, kNanText);
        } else {
            // Widening is exact, so the reader's check that the double converts back to the same
            // float holds.
            statement.bind(3, static_cast<double>(*f));
        }
    } else {
        statement.bind(2, std::string_view("text")).bind(3, std::get<std::string>(value));
    }
    statement.bind(4, profile_row_sum(key, value, stamp)).bind(5, stamp);
}

// `sealed` is the new total, not an increment: the reader reports corruption when it differs from
// the number of checksummed rows.
void ProfileRowWriter::count_keys(std::int64_t sealed) {
    keys_.reset();
    keys_.bind(1, sealed);
    keys_.step();
}

void ProfileRowWriter::reset() {
    upsert_.reset();
    update_.reset();
    keys_.reset();
}

} // namespace yearling
