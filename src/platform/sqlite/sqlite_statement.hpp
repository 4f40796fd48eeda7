#pragma once
// SqliteStatement: one prepared statement, finalized on destruction. Parameters are 1-based, columns 0-based.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace yearling {

class SqliteStatement {
public:
    enum class ColumnType { Integer, Real, Text, Blob, Null };

    SqliteStatement() = default; // no statement
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    SqliteStatement& bind(int index, std::int64_t value); // throws SqliteError
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, std::string_view text); // copied by SQLite; NULs kept
    bool step();                                             // true: a row is ready; false: done
    void reset();                                            // back to the start, bindings cleared
    bool prepared() const { return statement_ != nullptr; }  // false when default-made or moved from

    ColumnType column_type(int column) const;
    std::int64_t column_int(int column) const;
    double column_double(int column) const;
    std::string column_text(int column) const; // every byte, NULs included

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace yearling
