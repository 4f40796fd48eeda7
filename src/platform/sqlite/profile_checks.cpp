#include "platform/sqlite/profile_checks.hpp"

#include <sqlite3.h>

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/sqlite/profile_rows.hpp"
#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {

namespace {

// The text SQLite keeps in sqlite_master for a table made by `create` ("IF NOT EXISTS" is not kept).
std::string kept_schema(std::string_view create) {
    std::string text(create);
    const std::string_view clause = "IF NOT EXISTS ";
    if (const auto at = text.find(clause); at != std::string::npos) text.erase(at, clause.size());
    return text;
}

// The type and schema text of a table, or nothing when there is no such name.
std::optional<std::pair<std::string, std::string>> schema_of(SqliteDatabase& database,
                                                             std::string_view name) {
    SqliteStatement schema = database.prepare("SELECT type, sql FROM sqlite_master WHERE name = ?1");
    schema.bind(1, name);
    if (!schema.step()) return std::nullopt;
    return std::pair(schema.column_text(0), schema.column_text(1));
}

[[noreturn]] void not_ours(std::string_view why) {
    throw SqliteError(SQLITE_NOTADB, "not a Yearling profile: " + std::string(why));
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

// Ours: a database with no tables yet, or one whose tables of the profile are exactly as this game or an
// older one makes them, of one layout (a changed byte in a schema would quietly change what the game
// reads or let no commit pass). Read only, so that another program's database goes aside exactly as it was.
void check_ours(SqliteDatabase& database) {
    SqliteStatement tables = database.prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (!tables.step() || tables.column_int(0) == 0) return;
    const auto profile = schema_of(database, "profile");
    if (!profile) not_ours("it has tables but no profile table");
    const auto is = [&](const auto& found, std::string_view create) {
        return found && found->first == "table" && found->second == kept_schema(create);
    };
    const bool in_row = is(profile, profile_schema());
    if (!in_row && !is(profile, separate_profile_schema()))
        not_ours("its table profile is not the one the game makes");
    // Each layout's own tables, as the game makes them; the other layout's must not be there.
    using Tables = std::span<const std::pair<std::string_view, std::string_view>>;
    const std::pair<std::string_view, std::string_view> in_row_tables[] = {
        {"profile_keys", profile_keys_schema()}};
    const std::pair<std::string_view, std::string_view> separate_tables[] = {
        {"profile_sums", profile_sums_schema()}, {"profile_stamp", profile_stamp_schema()}};
    const Tables own = in_row ? Tables(in_row_tables) : Tables(separate_tables);
    const Tables other = in_row ? Tables(separate_tables) : Tables(in_row_tables);
    for (const auto& [name, create] : own) {
        const auto found = schema_of(database, name);
        if (found && !is(found, create))
            not_ours("its table " + std::string(name) + " is not the one the game makes");
    }
    for (const auto& [name, create] : other) {
        if (schema_of(database, name))
            not_ours("its table " + std::string(name) + " does not go with its profile table");
    }
}

} // namespace yearling
