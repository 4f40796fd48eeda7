// Profiles of the last game (checksums in profile_sums, the stamp in profile_stamp) open with every value
// and every analytics row as they were, and move over to rows that carry their own checksum and stamp;
// a damaged one goes aside as it was, and a move that fails halfway leaves the older profile as it was.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "profile_fixtures.hpp"
#include "sqlite_fault_vfs.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using testing::content_of;
using testing::copy_fixture;
using testing::FaultVfs;
using ::testing::HasSubstr;
using testing::open_store;
using testing::ProfileContent;
using testing::TempFolder;

// Moved over: the profile table holds the same rows, each with its checksum; the old tables are gone.
void expect_moved(SqliteProfileStore& store, const ProfileContent& before) {
    SqliteDatabase& db = store.database();
    EXPECT_EQ(
        db.query_text("SELECT count(*) FROM sqlite_master WHERE name IN ('profile_sums', 'profile_stamp')"),
        "0");
    EXPECT_EQ(db.query_text("SELECT count(*) FROM profile WHERE sum IS NULL OR stamp IS NULL"), "0");
    // sealed counts the rows that carry a checksum, so a move of n rows must leave it at n. A
    // later open compares the two, which is how a lost or stripped row is noticed.
    EXPECT_EQ(db.query_text("SELECT sealed FROM profile_keys"), std::to_string(before.rows.size()));
    EXPECT_EQ(store.all().size(), before.rows.size());
}

// For each fixture, content_of reads the file before the game code touches it, the first open
// moves it over and changes one key, and a second open checks the result. The outside readings are
// compared with each other, so a value that the store alone reads back correctly is not enough.
TEST(SqliteProfileMigration, AProfileOfTheLastGameOpensWithEverythingItHeld) {
    struct Case {
        const char* fixture;
        std::int32_t cash;
    };
    const Case cases[] = {{"profile_v1_clean", 222}, {"profile_v1_wal", 333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempFolder folder;
        const ProfileFiles files(folder.path());
        copy_fixture(c.fixture, folder.path());
        const ProfileContent before = content_of(files.database());
        ASSERT_EQ(before.layout, ProfileLayout::Separate);
        ASSERT_GT(before.stamp, 0);
        ASSERT_FALSE(before.analytics.empty());
        {
            auto store = open_store(folder.path());
            ASSERT_NE(store, nullptr);
            EXPECT_THAT(store->take_notices(), ::testing::IsEmpty()) << "moved over, never flagged";
            EXPECT_EQ(store->get_int("Cash", 0), c.cash);
            EXPECT_EQ(store->get_text("Name", ""), "Clover");
            EXPECT_EQ(store->get_float("Experience", 0.0f), 87.5f);
            EXPECT_EQ(store->stamp(), before.stamp + 1) << "the move is one commit more";
            expect_moved(*store, before);
            store->set_int("Cash", 444);
        }
        const ProfileContent after = content_of(files.database());
        EXPECT_EQ(after.layout, ProfileLayout::InRow);
        // With a stamp of S before, the move commits S + 1 and the Cash write S + 2.
        EXPECT_EQ(after.stamp, before.stamp + 2);
        EXPECT_EQ(after.analytics, before.analytics);
        auto expected = before.rows;
        // Rows read as key, kind and value. The space after Cash in the prefix keeps a longer key
        // that merely starts with Cash from being rewritten too.
        for (std::string& row : expected)
            if (row.starts_with("Cash ")) row = "Cash int 444";
        EXPECT_EQ(after.rows, expected) << "every other row exactly as it was";
        // The backup was taken after the move, and the moved profile passes its own checks.
        EXPECT_EQ(content_of(files.backup()).layout, ProfileLayout::InRow);
        auto reopened = open_store(folder.path());
        ASSERT_NE(reopened, nullptr);
        EXPECT_THAT(reopened->take_notices(), ::testing::IsEmpty());
        EXPECT_EQ(reopened->get_int("Cash", 0), 444);
    }
}

// The value is edited without its checksum, so the open refuses the file, sets it aside and
// restores the backup. No open came before the edit, so that backup is the one copied with the
// fixture, still in the older layout, and it has to be moved over as well.
TEST(SqliteProfileMigration, ADamagedOlderProfileGoesAsideAsItWasAndItsOlderBackupComesBack) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    copy_fixture("profile_v1_clean", folder.path());
    // Read before the edit, so it also stands for what the backup should give back at the end.
    const ProfileContent before = content_of(files.database());
    {
        // The block closes the editor before the bytes are read. In WAL mode SQLite folds the log
        // into the main file when the last connection closes, so the edit is part of the bytes
        // compared later.
        auto editor = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWrite);
        editor.exec("UPDATE profile SET value = 94 WHERE key = 'Cash'");
    }
    const std::string damaged = testing::read_bytes(files.database());

    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    const auto notices = store->take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0].notice, HasSubstr("could not be read"));
    EXPECT_THAT(notices[0].log_line, HasSubstr("\"Cash\" does not match its checksum"));
    EXPECT_EQ(store->get_int("Cash", 0), 222) << "from the backup, moved over in turn";
    expect_moved(*store, before);
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("profile.sqlite.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::read_bytes(aside[0]), damaged) << "kept aside exactly as it was";
    store.reset();
    EXPECT_EQ(content_of(files.database()).rows, before.rows);
}

// A write that fails at every point of the move in turn: each failed open leaves the older profile's
// content as it was (SQLite rolls the transaction back), and the next open moves it over whole.
TEST(SqliteProfileMigration, AMoveThatFailsHalfwayLeavesTheOlderProfileAsItWas) {
    // Registered under its own name and not as the default, so only the open that passes kName
    // meets the faults; content_of and open_store go through the ordinary VFS.
    FaultVfs vfs;
    int failed_opens = 0;
    // Round 0 fails the first write, round 1 the second, and so on, until an open gets through.
    // The 200 is only a bound on the search.
    for (int writes = 0; writes < 200; ++writes) {
        SCOPED_TRACE("writes before the fault: " + std::to_string(writes));
        TempFolder folder;
        const ProfileFiles files(folder.path());
        copy_fixture("profile_v1_wal", folder.path());
        const ProfileContent before = content_of(files.database());
        // Set anew each round because the VFS counts it down. Only writes use up this allowance: a
        // truncate fails as soon as fault is set.
        vfs.writes_before_fault = writes;
        vfs.fault = SQLITE_IOERR_WRITE;
        ProfileOpenResult result = open_profile_store({folder.path(), FaultVfs::kName});
        // Cleared before anything else, since a store that did open still runs on this VFS and may
        // write when it is closed.
        vfs.fault = SQLITE_OK;
        const bool opened = result.status == ProfileOpenResult::Status::Opened;
        if (!opened) {
            ++failed_opens;
            EXPECT_THAT(result.message, HasSubstr("nothing was moved or changed"));
            const ProfileContent now = content_of(files.database());
            EXPECT_EQ(now.layout, ProfileLayout::Separate);
            EXPECT_EQ(now.rows, before.rows);
            EXPECT_EQ(now.analytics, before.analytics);
            EXPECT_EQ(now.stamp, before.stamp);
        }
        // Closes a store that opened before the same folder is opened again; after a failed open
        // there is nothing to close.
        result.store.reset();
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_THAT(store->take_notices(), ::testing::IsEmpty());
        expect_moved(*store, before);
        EXPECT_EQ(store->get_int("Cash", 0), 333);
        store.reset();
        EXPECT_EQ(content_of(files.database()).rows, before.rows);
        // Comes after the checks, so the round that succeeded is verified like the others.
        if (opened) break; // the move was done before the fault came
    }
    // If the first open to succeed was let k writes, rounds 0 to k - 1 failed and failed_opens is
    // k; the test needs k to be at least 3.
    EXPECT_GT(failed_opens, 2) << "the fault never landed inside the move";
}

// Changes to a moved profile that the game never makes: each is a bad file, and the backup comes back.
TEST(SqliteProfileMigration, TamperingWithARowsChecksumStampOrCountIsCaught) {
    struct Case {
        const char* what;
        const char* sql;
        const char* logged;
    };
    // The logged text shows which check caught the change. A row's checksum covers its stamp, so
    // moving the stamp alone breaks the match. With n sealed rows, dropping one checksum leaves n
    // - 1 against a count of n, and raising the count leaves n against n + 1: both read as keys
    // gone. Lowering it leaves n against n - 1, which reads as too many.
    const Case cases[] = {
        {"a stamp moved", "UPDATE profile SET stamp = stamp + 1 WHERE key = 'Cash'",
         "\"Cash\" does not match"},
        {"a checksum dropped with its value changed",
         "UPDATE profile SET sum = NULL, value = 9 WHERE key = 'Cash'", "have gone from the profile table"},
        {"the count raised", "UPDATE profile_keys SET sealed = sealed + 1",
         "have gone from the profile table"},
        {"the count lowered", "UPDATE profile_keys SET sealed = sealed - 1", "more checked keys"},
        {"a stamp that is no number", "UPDATE profile SET stamp = 'x' WHERE key = 'Name'", "is not a number"},
        {"the old sums table back",
         "CREATE TABLE profile_sums (key TEXT PRIMARY KEY NOT NULL, sum INTEGER NOT NULL) "
         "WITHOUT ROWID",
         "does not go with its profile table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const ProfileFiles files(folder.path());
        copy_fixture("profile_v1_clean", folder.path());
        // The returned store is a temporary, destroyed at the end of this statement, so it is
        // closed before the editor changes the file.
        ASSERT_NE(open_store(folder.path()), nullptr); // moved over, and its backup taken
        {
            auto editor = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWrite);
            editor.exec(c.sql);
        }
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        const auto notices = store->take_notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_THAT(notices[0].log_line, HasSubstr(c.logged));
        // The fixture's own values again, in every case: the bad file's content, such as a Cash of
        // 9, must not come through.
        EXPECT_EQ(store->get_int("Cash", 0), 222);
        EXPECT_EQ(store->get_text("Name", ""), "Clover");
    }
}

// A row without a checksum is accepted as long as the sealed count still agrees with the rows that
// have one. That is what tells a newly typed row from one whose checksum was stripped. Once an
// open has taken the row in, it is guarded like the others.
TEST(SqliteProfileMigration, ARowTypedInWithTheShellIsTakenAndGivenItsChecksum) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    copy_fixture("profile_v1_clean", folder.path());
    std::size_t keys = 0;
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        keys = store->all().size();
    }
    {
        auto editor = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWrite);
        // Names neither sum nor stamp, so both are left NULL, and sealed stays as it was: n
        // checked rows against a count of n.
        editor.exec("INSERT INTO profile (key, kind, value) VALUES ('Typed', 'float', 2.5)");
    }
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_THAT(store->take_notices(), ::testing::IsEmpty());
        EXPECT_EQ(store->get_float("Typed", 0.0f), 2.5f);
        // The open has sealed the typed row, taking the count from n to n + 1.
        EXPECT_EQ(store->database().query_text("SELECT sealed FROM profile_keys"), std::to_string(keys + 1));
    }
    // Sealed now: changing it by hand is caught.
    {
        auto editor = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWrite);
        // Leaves the checksum made for 2.5 beside a value of 3.5, so the next open finds a
        // mismatch. The backup must already hold the typed row for 2.5 to come back.
        editor.exec("UPDATE profile SET value = 3.5 WHERE key = 'Typed'");
    }
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->take_notices().size(), 1u);
    EXPECT_EQ(store->get_float("Typed", 0.0f), 2.5f) << "from the backup";
}

} // namespace
} // namespace yearling
