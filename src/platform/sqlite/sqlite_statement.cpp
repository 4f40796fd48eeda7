/*
 * Binding and stepping turn an unexpected result code into a SqliteError. A caller binds
 * parameters, steps while rows come, reads columns after each true, and resets before binding
 * again, since SQLite refuses to bind a statement in mid-run. The handle has one owner at a time
 * and passes on by move; the connection pointer serves only to fetch error details.
 */
#include "platform/sqlite/sqlite_statement.hpp"

#include <sqlite3.h>

#include <utility>

#include "platform/sqlite/sqlite_error.hpp"

namespace yearling {

namespace {

// Reads the message and OS error from the connection, so it must run before another call there
// replaces them. Without a connection, only the generic text for the code is available.
[[noreturn]] void fail(sqlite3* db, int code, const char* doing) {
    throw SqliteError(code,
                      std::string(doing) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                      db != nullptr ? sqlite3_system_errno(db) : 0);
}

} // namespace

// The source is left with a null handle, which its destructor can finalize as a no-op.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check, self-assignment would finalize the handle and then keep it.
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = other.db_;
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK) fail(db_, code, "cannot bind an integer");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    const int code = sqlite3_bind_double(statement_, index, value);
    if (code != SQLITE_OK) fail(db_, code, "cannot bind a number");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // A non-null pointer even for "": a null one would bind NULL, not an empty text.
    const int code = sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) fail(db_, code, "cannot bind a text");
    return *this;
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The error stays on the statement until reset; take it off so the next use starts clean.
    sqlite3_reset(statement_);
    // The reset above does not lose the message: sqlite3_reset leaves the failed step's error on
    // the connection.
    fail(db_, code, "a statement failed");
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the bindings, so a parameter left unbound next time would reuse
    // its old value.
    sqlite3_clear_bindings(statement_);
}

// Ask before reading the value: a column read that converts it leaves the reported type undefined.
SqliteStatement::ColumnType SqliteStatement::column_type(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

std::int64_t SqliteStatement::column_int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::column_double(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::column_text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column); // after column_text: the size of that text
    // NULL and empty text both come back as ""; column_type() tells them apart.
    if (text == nullptr || size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

} // namespace yearling
