/*
 * Owns one SQLite connection and turns its error codes into SqliteError. Statements are made by
 * prepare(), which exec(), query_text() and the transaction calls share. BEGIN, COMMIT and
 * ROLLBACK are prepared on first use and kept; they belong to the connection, so they move and
 * close with it.
 */
#include "platform/sqlite/sqlite_database.hpp"

#include <sqlite3.h>

#include <utility>

namespace yearling {

SqliteDatabase SqliteDatabase::open(const std::filesystem::path& path, Mode mode, const std::string& vfs) {
    int flags = SQLITE_OPEN_NOMUTEX; // one thread per connection: the game's main thread
    switch (mode) {
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags, vfs.empty() ? nullptr : vfs.c_str());
    SqliteDatabase database(db); // closes even a half-open handle
    if (code != SQLITE_OK) {
        // SQLite leaves the handle null only when it cannot allocate one; otherwise the failed
        // handle holds the error text that fail() reads.
        if (db == nullptr) throw SqliteError(code, "cannot open " + path.string() + ": out of memory");
        database.fail(code, "cannot open " + path.string());
    }
    // Later errors carry the detailed code, such as SQLITE_IOERR_READ (266) instead of
    // SQLITE_IOERR (10); the low byte is still the primary code.
    sqlite3_extended_result_codes(db, 1);
    return database;
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), begin_(std::move(other.begin_)),
      commit_(std::move(other.commit_)), rollback_(std::move(other.rollback_)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    // Without this test a self-move would close the connection it is meant to keep.
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        begin_ = std::move(other.begin_);
        commit_ = std::move(other.commit_);
        rollback_ = std::move(other.rollback_);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::close() {
    begin_ = SqliteStatement();
    commit_ = SqliteStatement();
    rollback_ = SqliteStatement();
    // close_v2 defers the real close while a statement is still alive, instead of failing.
    if (db_ != nullptr) sqlite3_close_v2(std::exchange(db_, nullptr));
}

void SqliteDatabase::run_kept(SqliteStatement& kept, std::string_view sql) {
    if (!kept.prepared()) kept = prepare(sql);
    // Clears what an earlier run left behind when its step() threw and skipped the last reset.
    kept.reset();
    kept.step();
    kept.reset(); // a finished statement must not hold the transaction's locks
}

void SqliteDatabase::begin_immediate() {
    // IMMEDIATE takes the write lock at once, so a busy database shows up here and not at the
    // first write inside the transaction.
    run_kept(begin_, "BEGIN IMMEDIATE");
}

void SqliteDatabase::commit() {
    run_kept(commit_, "COMMIT");
}

void SqliteDatabase::rollback() {
    run_kept(rollback_, "ROLLBACK");
}

void SqliteDatabase::exec(std::string_view sql) {
    SqliteStatement statement = prepare(sql);
    // Rows are stepped past and dropped, so a statement that returns some still runs to its end.
    while (statement.step()) {
    }
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    if (db_ == nullptr) throw SqliteError(SQLITE_MISUSE, "the database is closed");
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, &tail);
    if (code != SQLITE_OK) fail(code, "cannot prepare \"" + std::string(sql) + "\"");
    SqliteStatement prepared(db_, statement);
    // SQLite reports success with a null statement for text that is empty or only a comment.
    if (statement == nullptr)
        throw SqliteError(SQLITE_MISUSE, "no statement in \"" + std::string(sql) + "\"");
    // `tail` points just past the first statement: "COMMIT; " passes, "BEGIN; COMMIT" throws.
    if (tail != sql.data() + sql.size() &&
        std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos)
        throw SqliteError(SQLITE_MISUSE, "more than one statement in \"" + std::string(sql) + "\"");
    return prepared;
}

std::string SqliteDatabase::query_text(std::string_view sql) {
    SqliteStatement statement = prepare(sql);
    return statement.step() ? statement.column_text(0) : std::string();
}

bool SqliteDatabase::in_transaction() const {
    // Asks SQLite instead of keeping a flag, because some errors, a full disk among them, can make
    // it roll back on its own.
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

std::int64_t SqliteDatabase::changes() const {
    // Counts the latest finished INSERT, UPDATE or DELETE, so read it before running another.
    return db_ != nullptr ? sqlite3_changes64(db_) : 0;
}

std::string SqliteDatabase::filename() const {
    const char* name = db_ != nullptr ? sqlite3_db_filename(db_, "main") : nullptr;
    return name != nullptr ? name : "";
}

// Always throws. Call it straight after the failure, since the next call on the connection may
// replace the error text.
void SqliteDatabase::fail(int code, std::string_view doing) const {
    std::string message(doing);
    message += ": ";
    message += db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    throw SqliteError(code, message, db_ != nullptr ? sqlite3_system_errno(db_) : 0);
}

} // namespace yearling
