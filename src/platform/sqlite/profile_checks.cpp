#include "platform/sqlite/profile_checks.hpp"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/sqlite/profile_rows.hpp"
#include "platform/sqlite/sqlite_profile_store.hpp"

namespace yearling {

namespace {

// The text SQLite keeps in sqlite_master for a table made by `create` ("IF NOT EXISTS" is not kept).
std::string kept_schema(std::string_view create) {
    std::string text(create);
    const std::string_view clause = "IF NOT EXISTS ";
    if (const auto at = text.find(clause); at != std::string::npos) text.erase(at, clause.size());
    return text;
}

} // namespace

// Errors that say the file itself is bad, so that moving it aside helps: not a database, corrupt, or a
// failed check of ours. Anything else (an I/O error, a full disk, busy, read-only, out of memory) says
// nothing about the file: the files stay where they are.
bool is_bad_file(const SqliteError& error) {
    switch (error.primary_code()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
}

bool is_io_error(const SqliteError& error) {
    return error.primary_code() == SQLITE_IOERR;
}

void check_integrity(SqliteDatabase& database) {
    const std::string verdict = database.query_text("PRAGMA quick_check");
    if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check: " + verdict);
}

// Ours: a database with no tables yet, or one whose tables of the profile are exactly as the game makes
// them (a changed byte in a schema would quietly change what the game reads or let no commit pass).
// Read only, so that another program's database goes aside exactly as it was.
void check_ours(SqliteDatabase& database) {
    SqliteStatement tables = database.prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (!tables.step() || tables.column_int(0) == 0) return;
    const std::pair<std::string_view, std::string_view> ours[] = {
        {"profile", SqliteProfileStore::schema_sql()},
        {"profile_sums", profile_sums_schema()},
        {"profile_stamp", profile_stamp_schema()},
    };
    for (const auto& [name, create] : ours) {
        SqliteStatement schema = database.prepare("SELECT type, sql FROM sqlite_master WHERE name = ?1");
        schema.bind(1, name);
        if (!schema.step()) {
            if (name == "profile")
                throw SqliteError(SQLITE_NOTADB,
                                  "not a Yearling profile: it has tables but no profile table");
            continue;
        }
        if (schema.column_text(0) != "table" || schema.column_text(1) != kept_schema(create))
            throw SqliteError(SQLITE_NOTADB, "not a Yearling profile: its table " + std::string(name) +
                                                 " is not the one the game makes");
    }
}

} // namespace yearling
