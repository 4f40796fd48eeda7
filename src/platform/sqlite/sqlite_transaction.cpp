#include "platform/sqlite/sqlite_transaction.hpp"

#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {

// IMMEDIATE takes the write lock at once, so a busy database fails here rather than halfway through.
SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(database) {
    database_.begin_immediate();
}

SqliteTransaction::~SqliteTransaction() {
    // A full disk or an I/O error may already have rolled SQLite back by itself: only roll back what is open.
    if (!done_ && database_.in_transaction()) {
        try {
            database_.rollback();
        } catch (const SqliteError&) {
            // Nothing more to do: SQLite drops the transaction when the connection closes.
        }
    }
}

void SqliteTransaction::commit() {
    database_.commit();
    done_ = true;
}

} // namespace yearling
