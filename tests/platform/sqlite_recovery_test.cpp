/*
 * Breaks profiles on purpose and checks what the next open or commit makes of them. One half
 * damages the files of a closed profile and expects the bad bytes to be kept under a new name
 * while play goes on from the backup or from nothing. The other half makes commits fail under an
 * open store and expects the changes to stay pending until one succeeds. Both run from tables of
 * callables, so a new kind of damage or fault is one more entry. A FaultVfs has to exist before a
 * store is opened under its name and must outlive that store.
 */
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "sqlite_fault_vfs.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using testing::FaultVfs;
using ::testing::HasSubstr;
using testing::open_store;
using testing::read_bytes;
using testing::TempFolder;
using testing::write_bytes;

std::string integrity(const std::filesystem::path& db) {
    // Opened read-only so that the check does not alter the file it judges. SQLite answers with
    // the single word "ok" when it finds no problem, and with a description otherwise.
    auto check = SqliteDatabase::open(db, SqliteDatabase::Mode::ReadOnly);
    return check.query_text("PRAGMA integrity_check");
}

// The files of folder whose names start with prefix and are not a -wal or -shm companion.
std::vector<std::filesystem::path> named(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test. Skipping
        // the companions makes one moved database count as one file.
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// A profile of several pages whose backup holds Coins 5 while the database holds Coins 9.
void make_profile(const std::filesystem::path& folder) {
    {
        // The order of the two opens makes the backup lag. The first run saves Coins 5 when its
        // store is destroyed, the second open copies that into the backup, and Coins 9 is then
        // saved to the database alone.
        auto store = open_store(folder);
        ASSERT_NE(store, nullptr);
        store->set_int("Coins", 5);
        // 60 notes of 300 bytes are 18000 bytes, more than four pages of 4096. That leaves data in
        // the third page and in the second half of the file for the damages below to hit.
        for (int i = 0; i < 60; ++i)
            store->set_text("Note" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    }
    auto store = open_store(folder);
    ASSERT_NE(store, nullptr);
    store->set_int("Coins", 9);
}

void overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t count, char with) {
    std::string bytes = read_bytes(file);
    // Past the end, replace would cut the count short and then insert the full run, making the
    // file longer. The check keeps this an overwrite in place, with the size unchanged.
    ASSERT_GE(bytes.size(), offset + count) << file;
    bytes.replace(offset, count, count, with);
    write_bytes(file, bytes);
}

// The function gets the path of the file to spoil, so the same damage can be done to the database
// and to its backup.
struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path&)> apply;
};

// SQLite's file header is the first 100 bytes, and offset 2 * 4096 is the start of the third page
// when pages are 4096 bytes. The last entry is a sound database with a table of the right name but
// other columns, so an integrity check alone would accept it.
const Damage kDamages[] = {
    {"a text file", [](const auto& f) { write_bytes(f, "Coins=9\nthis was never a database\n"); }},
    {"an empty header", [](const auto& f) { overwrite(f, 0, 100, '\0'); }},
    {"truncated to half",
     [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
    {"a scribbled page", [](const auto& f) { overwrite(f, 2 * 4096, 4096, '\xa5'); }},
    {"a database of another program",
     [](const auto& f) {
         // Without the removal, the open would find the existing profile and CREATE TABLE would
         // fail on the table already there.
         std::filesystem::remove(f);
         auto other = SqliteDatabase::open(f, SqliteDatabase::Mode::ReadWriteCreate);
         other.exec("CREATE TABLE profile (name TEXT, score INTEGER)");
     }},
};

TEST(SqliteProfileRecovery, MovesABadFileAsideAndGoesOnFromTheBackupOrAFreshProfile) {
    // Five damages times three states of the backup give 15 runs. The trace prints the state as
    // its number: 0 good, 1 missing, 2 bad.
    enum class Backup { Good, Missing, Bad };
    for (const Damage& damage : kDamages) {
        for (const Backup backup : {Backup::Good, Backup::Missing, Backup::Bad}) {
            SCOPED_TRACE(std::string(damage.what) + ", backup " + std::to_string(static_cast<int>(backup)));
            TempFolder folder;
            const ProfileFiles files(folder.path());
            make_profile(folder.path());
            damage.apply(files.database());
            if (backup == Backup::Missing) std::filesystem::remove(files.backup());
            if (backup == Backup::Bad) damage.apply(files.backup());
            // Read before the open, because opening moves the damaged files away from these names.
            const std::string bad_bytes = read_bytes(files.database());
            const std::string bad_backup_bytes = read_bytes(files.backup());

            auto store = open_store(folder.path());
            ASSERT_NE(store, nullptr);
            const auto aside = named(folder.path(), "profile.sqlite.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            // Comparing inside EXPECT_TRUE prints the short message on a failure, not the bytes of
            // two binary files.
            EXPECT_TRUE(read_bytes(aside[0]) == bad_bytes) << "the bad file was changed";
            if (backup == Backup::Good) {
                // The backup is one run behind, so 5 proves that the value came from there; 9
                // would mean the damaged file had been used. Note59 is made of 'h' because 59 % 26
                // is 7.
                EXPECT_EQ(store->get_int("Coins", -1), 5);
                EXPECT_EQ(store->get_text("Note59", ""), std::string(300, 'h'));
            } else {
                EXPECT_TRUE(store->all().empty());
            }
            const auto backup_aside = named(folder.path(), "profile.sqlite.backup.corrupt-");
            ASSERT_EQ(backup_aside.size(), backup == Backup::Bad ? 1u : 0u);
            if (backup == Backup::Bad) {
                EXPECT_TRUE(read_bytes(backup_aside[0]) == bad_backup_bytes) << "the bad backup was changed";
            }

            const auto notices = store->take_notices();
            // One notice for the whole recovery, even when the database and the backup were both
            // bad.
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_THAT(notices[0].notice, HasSubstr(aside[0].filename().string()));
            EXPECT_THAT(notices[0].notice,
                        HasSubstr(backup == Backup::Good ? "last good copy" : "a new profile was started"));
            EXPECT_THAT(notices[0].log_line, HasSubstr(files.database().string()));

            // The profile in use is whole and saves again; so is the backup taken of it.
            store->set_int("Coins", 11);
            EXPECT_TRUE(store->close());
            EXPECT_EQ(integrity(files.database()), "ok");
            EXPECT_EQ(integrity(files.backup()), "ok");
            auto again = open_store(folder.path());
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->get_int("Coins", -1), 11);
            // The recovery is finished: the next open finds an ordinary profile and has nothing to
            // tell.
            EXPECT_TRUE(again->take_notices().empty());
        }
    }
}

// The rounds follow one another quickly and the new names carry a time in whole seconds, so two
// files can ask for the same name. A clash must lead to another name, not to an overwritten file.
TEST(SqliteProfileRecovery, EachNewBadFileGetsANewName) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    std::vector<std::string> damaged;
    for (int round = 0; round < 3; ++round) {
        const std::string bytes = "not a database, round " + std::to_string(round);
        write_bytes(files.database(), bytes);
        damaged.push_back(bytes);
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
    }
    auto aside = named(folder.path(), "profile.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), damaged.size());
    std::vector<std::string> kept;
    for (const auto& file : aside)
        kept.push_back(read_bytes(file));
    // Directory order is unspecified, so the contents are compared as a set of three.
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(damaged));
}

TEST(SqliteProfileRecovery, AWalWithoutItsDatabaseIsNotReplayedIntoANewOne) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        store->set_int("Coins", 5);
        store->commit();
        // Copied while the game runs, the WAL holds the commit; the database file may not yet.
        std::filesystem::copy_file(ProfileFiles::wal_of(files.database()), folder / "kept-wal");
    }
    // The copy was needed because SQLite normally folds the WAL into the database and deletes it
    // when the last connection closes. Now the database is gone and a WAL holding Coins 5 lies
    // where a new database would look for its own.
    std::filesystem::remove(files.database());
    std::filesystem::rename(folder / "kept-wal", ProfileFiles::wal_of(files.database()));
    const std::string wal = read_bytes(ProfileFiles::wal_of(files.database()));

    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    // Coins 5 must not come back. The leftover WAL belongs to a file that no longer exists, so it
    // is set aside whole and the new profile starts empty.
    EXPECT_TRUE(store->all().empty());
    const auto aside = named(folder.path(), "profile.sqlite-wal.orphan-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(read_bytes(aside[0]) == wal) << "the WAL was changed";
    EXPECT_EQ(integrity(files.database()), "ok");
}

TEST(ProfileFiles, MovesAsideUnderANameNoFileHas) {
    using namespace std::chrono;
    // A fixed time makes the name predictable; its digits are the ones at the end of base.
    const auto now = sys_days{year{2024} / 5 / 1} + hours{12} + minutes{34} + seconds{56};
    const std::string base = "profile.sqlite.corrupt-20240501-123456";
    struct Case {
        std::vector<std::string> taken;
        std::string expected;
    };
    // A name is free only if neither it nor its -wal or -shm form exists. In the fourth case the
    // base name itself is unused, but the moved WAL would land on an existing file, so "-2" is
    // chosen. In the last case "-2" fails because of its -shm, which leads to "-3".
    const Case cases[] = {
        {{}, base},
        {{base}, base + "-2"},
        {{base, base + "-2"}, base + "-3"},
        {{base + "-wal"}, base + "-2"},
        {{base + "-2-shm", base}, base + "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TempFolder folder;
        const ProfileFiles files(folder.path());
        write_bytes(files.database(), "db");
        write_bytes(ProfileFiles::wal_of(files.database()), "wal");
        write_bytes(ProfileFiles::shm_of(files.database()), "shm");
        for (const auto& name : c.taken)
            write_bytes(folder / name, "decoy " + name);

        const auto moved = ProfileFiles::move_aside(files.database(), "corrupt", now);
        EXPECT_EQ(moved, folder / c.expected);
        EXPECT_EQ(read_bytes(folder / c.expected), "db");
        // The companions take the new name as well. SQLite finds a WAL by adding "-wal" to the
        // database's name, so a database moved without it could lose commits.
        EXPECT_EQ(read_bytes(folder / (c.expected + "-wal")), "wal");
        EXPECT_EQ(read_bytes(folder / (c.expected + "-shm")), "shm");
        for (const auto& name : c.taken)
            EXPECT_EQ(read_bytes(folder / name), "decoy " + name);
        EXPECT_FALSE(std::filesystem::exists(files.database()));
        EXPECT_FALSE(std::filesystem::exists(ProfileFiles::wal_of(files.database())));
    }
}

// Both functions get the VFS and the store because some faults sit in the file layer and others in
// the connection. The test calls each of them twice per fault, so they must be repeatable.
struct Fault {
    const char* what;
    const char* reason; // SQLite's words, which the log line must carry
    std::function<void(FaultVfs&, SqliteProfileStore&)> begin;
    std::function<void(FaultVfs&, SqliteProfileStore&)> end;
};

const Fault kFaults[] = {
    {"disk full while writing", "database or disk is full",
     [](FaultVfs& vfs, SqliteProfileStore&) { vfs.fault = SQLITE_FULL; },
     [](FaultVfs& vfs, SqliteProfileStore&) { vfs.fault = SQLITE_OK; }},
    {"write error", "disk I/O error",
     [](FaultVfs& vfs, SqliteProfileStore&) { vfs.fault = SQLITE_IOERR_WRITE; },
     [](FaultVfs& vfs, SqliteProfileStore&) { vfs.fault = SQLITE_OK; }},
    // The database may not grow: a full disk as SQLite sees it halfway through the transaction.
    {"no page left", "database or disk is full",
     [](FaultVfs&, SqliteProfileStore& store) {
         // With the limit set to the present size, changes that fit in existing pages still
         // succeed and the first page beyond them fails as a full disk.
         const std::string pages = store.database().query_text("PRAGMA page_count");
         store.database().exec("PRAGMA max_page_count = " + pages);
     },
     [](FaultVfs&, SqliteProfileStore& store) { store.database().exec("PRAGMA max_page_count = 1000000"); }},
    // Refused by SQLite itself, not by the disk: SQLite leaves that transaction open for us to roll back.
    {"value too long", "too big",
     [](FaultVfs&, SqliteProfileStore& store) {
         // The limit belongs to this one connection, in bytes. Coins and Name stay far below 1000,
         // while the 20000 byte Diary is refused.
         sqlite3_limit(store.database().handle(), SQLITE_LIMIT_LENGTH, 1000);
     },
     [](FaultVfs&, SqliteProfileStore& store) {
         sqlite3_limit(store.database().handle(), SQLITE_LIMIT_LENGTH, 1000000000);
     }},
};

std::string committed_value(const std::filesystem::path& folder, const std::string& key) {
    // Uses a connection of its own and does not ask for the fault VFS, so it can read during a
    // fault and sees just what has been committed.
    auto reader = SqliteDatabase::open(ProfileFiles(folder).database(), SqliteDatabase::Mode::ReadOnly);
    SqliteStatement select = reader.prepare("SELECT value FROM profile WHERE key = ?1");
    select.bind(1, key);
    return select.step() ? select.column_text(0) : "absent";
}

TEST(SqliteProfileRecovery, AFailedCommitKeepsTheGameGoingAndRetriesUntilItSaves) {
    FaultVfs vfs;
    const std::string big(20000, 'z'); // needs new pages wherever it goes
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        TempFolder folder;
        auto store = open_store(folder.path(), FaultVfs::kName);
        ASSERT_NE(store, nullptr);
        // Empties the list of anything the open reported, so that the count below covers the
        // failed commits alone.
        store->take_notices();
        store->set_int("Coins", 1);
        store->set_text("Name", "Star");
        store->commit();
        ASSERT_FALSE(store->saving_failed());

        fault.begin(vfs, *store);
        store->set_int("Coins", 2);
        store->set_text("Diary", big);
        std::vector<ProfileNotice> notices;
        for (int frame = 0; frame < 3; ++frame) {
            store->commit();
            for (auto& n : store->take_notices())
                notices.push_back(std::move(n));
        }
        EXPECT_TRUE(store->saving_failed());
        // Coins and Diary wait; Name was not touched since the last good commit. A failed commit
        // must not clear the marks, or the retry would have nothing to write.
        EXPECT_EQ(store->dirty_count(), 2u);
        ASSERT_EQ(notices.size(), 1u); // told once, not every frame
        EXPECT_FALSE(notices[0].notice.empty());
        EXPECT_THAT(notices[0].log_line, HasSubstr("profile: cannot save 2 key(s)"));
        EXPECT_THAT(notices[0].log_line, HasSubstr(fault.reason));
        // The game reads what it wrote; the file still holds exactly what was committed before.
        EXPECT_EQ(store->get_int("Coins", 0), 2);
        // The commit is all or nothing. The small change to Coins would fit by itself, but it is
        // rolled back together with the Diary that failed.
        EXPECT_EQ(committed_value(folder.path(), "Coins"), "1");
        EXPECT_EQ(committed_value(folder.path(), "Name"), "Star");
        EXPECT_EQ(committed_value(folder.path(), "Diary"), "absent");

        fault.end(vfs, *store);
        // No value is set again before this: the commit works from the two keys still pending.
        store->commit();
        EXPECT_FALSE(store->saving_failed());
        EXPECT_EQ(store->dirty_count(), 0u);
        const auto recovered = store->take_notices();
        ASSERT_EQ(recovered.size(), 1u);
        EXPECT_EQ(recovered[0].log_line, "profile: saving works again");

        // A later failure is told again.
        fault.begin(vfs, *store);
        // The Diary needs a new value here, since setting the same text again would leave nothing
        // to commit. 40000 bytes are too much for the same faults as before.
        store->set_text("Diary", big + big);
        store->commit();
        EXPECT_EQ(store->take_notices().size(), 1u);
        fault.end(vfs, *store);
        // The doubled Diary is still pending after the failure, so it is close() that saves it.
        EXPECT_TRUE(store->close());

        auto reopened = open_store(folder.path());
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->get_int("Coins", 0), 2);
        EXPECT_EQ(reopened->get_text("Name", ""), "Star");
        EXPECT_EQ(reopened->get_text("Diary", ""), big + big);
        EXPECT_EQ(integrity(ProfileFiles(folder.path()).database()), "ok");
    }
}

} // namespace
} // namespace yearling
