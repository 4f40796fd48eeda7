#pragma once
// SqliteDatabase: one owned SQLite connection. Values only ever reach SQL through bound parameters
// (SqliteStatement); exec() is for fixed text such as pragmas.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sqlite/sqlite_error.hpp"
#include "platform/sqlite/sqlite_statement.hpp"

struct sqlite3;

namespace yearling {

class SqliteDatabase {
public:
    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };

    // Opens path (throws SqliteError, e.g. SQLITE_CANTOPEN); vfs empty: SQLite's default.
    static SqliteDatabase open(const std::filesystem::path& path, Mode mode, const std::string& vfs = {});

    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    void exec(std::string_view sql);               // runs fixed SQL, rows ignored; throws SqliteError
    SqliteStatement prepare(std::string_view sql); // exactly one statement; throws SqliteError
    std::string query_text(std::string_view sql);  // first column of the first row ("" if none)
    void begin_immediate();                        // BEGIN IMMEDIATE; throws SqliteError
    void commit();                                 // COMMIT; throws SqliteError
    void rollback();                               // ROLLBACK; throws SqliteError
    bool in_transaction() const;                   // a BEGIN is open (not autocommit)
    std::int64_t changes() const;                  // rows the last INSERT, UPDATE or DELETE changed
    std::string filename() const;                  // the main database's file ("" when closed)
    void close();                                  // idempotent; outside statements should die first
    bool is_open() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; } // for limits and tests

    [[noreturn]] void fail(int code, std::string_view doing) const; // SqliteError with SQLite's message

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    void run_kept(SqliteStatement& kept, std::string_view sql);

    sqlite3* db_ = nullptr;
    // Every frame's commit runs these: prepared once, kept.
    SqliteStatement begin_, commit_, rollback_;
};

} // namespace yearling
