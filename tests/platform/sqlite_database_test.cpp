/*
 * Runs small SQL cases against throwaway database files to pin down three promises of the SQLite
 * wrapper: prepare takes one statement and no more, failures surface as SqliteError with the right
 * primary code, and a transaction keeps its rows only if commit was called. The cases sit in
 * tables, and each failure message names the case that broke.
 */
#include <sqlite3.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/sqlite/sqlite_database.hpp"
#include "platform/sqlite/sqlite_transaction.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using testing::TempFolder;

TEST(SqliteDatabase, PreparesExactlyOneStatement) {
    struct Case {
        const char* sql;
        bool accepted;
    };
    const Case cases[] = {
        {"SELECT 1", true},
        {"SELECT 1;", true},
        {"SELECT 1; \n", true},
        {"SELECT 1; SELECT 2", false}, // what a value pasted into SQL text would look like
        {"", false},
        {"  ", false},
        {"-- only a comment", false},
    };
    TempFolder folder;
    auto db = SqliteDatabase::open(folder / "t.sqlite", SqliteDatabase::Mode::ReadWriteCreate);
    for (const Case& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(db.prepare(c.sql)) << c.sql;
        } else {
            EXPECT_THROW(db.prepare(c.sql), SqliteError) << c.sql;
        }
    }
}

TEST(SqliteDatabase, ReportsTheErrorCodeTheOpenNeedsToTellABadFile) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> act;
        int primary_code;
    };
    const Case cases[] = {
        {"a text file read as a database",
         [](const TempFolder& f) {
             testing::write_bytes(f / "t.sqlite", std::string(4096, 'x'));
             SqliteDatabase::open(f / "t.sqlite", SqliteDatabase::Mode::ReadWrite).exec("PRAGMA quick_check");
         },
         SQLITE_NOTADB},
        {"a missing file opened without create",
         [](const TempFolder& f) {
             SqliteDatabase::open(f / "none.sqlite", SqliteDatabase::Mode::ReadWrite);
         },
         SQLITE_CANTOPEN},
        {"a query on a missing table",
         [](const TempFolder& f) {
             // SQLite looks table names up while compiling, so prepare itself fails and no step is
             // needed.
             SqliteDatabase::open(f / "t.sqlite", SqliteDatabase::Mode::ReadWriteCreate)
                 .prepare("SELECT * FROM x");
         },
         SQLITE_ERROR},
        {"a NOT NULL column given NULL",
         [](const TempFolder& f) {
             auto db = SqliteDatabase::open(f / "t.sqlite", SqliteDatabase::Mode::ReadWriteCreate);
             db.exec("CREATE TABLE t (v NOT NULL)");
             // SQLite's extended code here is SQLITE_CONSTRAINT_NOTNULL, 1299; its low byte, 1299
             // & 255 = 19, is the SQLITE_CONSTRAINT that the case expects.
             db.exec("INSERT INTO t VALUES (NULL)");
         },
         SQLITE_CONSTRAINT},
    };
    for (const Case& c : cases) {
        // A new folder for each case: several use the name t.sqlite, and the first leaves a file
        // there that is no database.
        TempFolder folder;
        try {
            c.act(folder);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SqliteError& e) {
            EXPECT_EQ(e.primary_code(), c.primary_code) << c.what << ": " << e.what();
        }
    }
}

TEST(SqliteTransaction, KeepsOnlyWhatWasCommitted) {
    for (const bool commit : {true, false}) {
        TempFolder folder;
        auto db = SqliteDatabase::open(folder / "t.sqlite", SqliteDatabase::Mode::ReadWriteCreate);
        db.exec("CREATE TABLE t (v)");
        {
            SqliteTransaction transaction(db);
            // Declared after the transaction, so it is destroyed first and the transaction's
            // destructor runs last.
            SqliteStatement insert = db.prepare("INSERT INTO t VALUES (?1)");
            insert.bind(1, std::int64_t{7});
            insert.step();
            EXPECT_TRUE(db.in_transaction());
            if (commit) transaction.commit();
        }
        // Holds in both rounds: without a commit, leaving the block has ended the transaction and
        // the row is gone.
        EXPECT_FALSE(db.in_transaction()) << commit;
        EXPECT_EQ(db.query_text("SELECT count(*) FROM t"), commit ? "1" : "0");
    }
}

} // namespace
} // namespace yearling
