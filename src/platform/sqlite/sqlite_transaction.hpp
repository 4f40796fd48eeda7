#pragma once
// SqliteTransaction: BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit() succeeded.
namespace yearling {

class SqliteDatabase;

class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database); // throws SqliteError (busy, I/O)
    ~SqliteTransaction();                                 // rolls back what was not committed
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit(); // throws SqliteError; then the dtor rolls back

private:
    SqliteDatabase& database_;
    bool done_ = false;
};

} // namespace yearling
