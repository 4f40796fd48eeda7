// Opening a profile that is not as the game left it: missing, empty, damaged bit by bit, behind its
// backup, unreadable for a while or for good, or watched by a second game.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "platform/sqlite/profile_rows.hpp"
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

// Every file in folder, by name, with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    // Takes in the lock file and SQLite's companions too, so a test that expects those to change
    // has to remove them before comparing.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = read_bytes(entry.path());
    return files;
}

// The names in a snapshot, with "(changed)" after those whose bytes differ from `before`'s.
std::vector<std::string> differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    // The first pass finds files that are new or changed, the second those that have gone. Neither
    // could see both kinds, and an empty result means the two snapshots are identical.
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old == before.end())
            names.push_back(name + " (new)");
        else if (old->second != bytes)
            names.push_back(name + " (changed)");
    }
    for (const auto& [name, bytes] : before)
        if (!after.contains(name)) names.push_back(name + " (gone)");
    return names;
}

std::vector<std::string> names_starting(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The companions are skipped so that a database counts once. The result holds bare names,
        // which callers join to the folder themselves.
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(name);
    }
    return found;
}

mode_t mode_of(const std::filesystem::path& path) {
    struct stat info {};
    // An ASSERT cannot be used in a function that returns a value. If stat fails, the zeroed
    // struct makes the result 0, which then fails the caller's comparison as well.
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A closed profile holding Cash 222, a name and a few more keys; its backup holds the same.
void make_profile(const std::filesystem::path& folder) {
    {
        auto store = open_store(folder);
        ASSERT_NE(store, nullptr);
        store->set_int("Cash", 222);
        store->set_text("Name", "Clover");
        store->set_float("Experience", 87.5f);
        // These 20 keys and the three above make the 23 that expect_whole counts.
        for (int i = 0; i < 20; ++i)
            store->set_int("Bus" + std::to_string(i) + "Status", 1);
    }
    auto store = open_store(folder); // takes the backup of what the first run saved
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->take_notices().empty());
}

void expect_whole(SqliteProfileStore& store) {
    EXPECT_EQ(store.get_int("Cash", -1), 222);
    EXPECT_EQ(store.get_text("Name", ""), "Clover");
    EXPECT_EQ(store.get_float("Experience", 0.0f), 87.5f);
    // The count catches what the three reads miss: one of the Bus keys lost, or a key too many.
    EXPECT_EQ(store.all().size(), 23u);
}

TEST(SqliteProfileStartup, AMissingOrEmptyProfileIsRestoredFromItsBackupAndThePlayerIsTold) {
    struct Case {
        const char* what;
        std::function<void(const ProfileFiles&)> damage;
        const char* told;
        bool kept_aside;
    };
    // A deleted profile leaves no file to keep, while the two empty ones are set aside. The third
    // is a valid database with the right table and no rows, so it has to be recognised by its lack
    // of keys, not by an error.
    const Case cases[] = {
        {"deleted", [](const ProfileFiles& f) { std::filesystem::remove(f.database()); }, "was missing",
         false},
        {"cut to 0 bytes", [](const ProfileFiles& f) { std::filesystem::resize_file(f.database(), 0); },
         "was empty", true},
        {"a database with no keys",
         [](const ProfileFiles& f) {
             std::filesystem::remove(f.database());
             auto fresh = SqliteDatabase::open(f.database(), SqliteDatabase::Mode::ReadWriteCreate);
             fresh.exec(SqliteProfileStore::schema_sql());
         },
         "was empty", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const ProfileFiles files(folder.path());
        make_profile(folder.path());
        c.damage(files);

        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        expect_whole(*store);
        const auto notices = store->take_notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_THAT(notices[0].notice, HasSubstr(c.told));
        EXPECT_THAT(notices[0].notice, HasSubstr("last good copy"));
        // The dot at the end of the prefix leaves out profile.sqlite itself. The backup alone
        // gives 1, and the file set aside makes it 2.
        EXPECT_EQ(names_starting(folder.path(), "profile.sqlite.").size(), c.kept_aside ? 2u : 1u)
            << "the backup, and the empty file when there was one";
        EXPECT_TRUE(store->close());
        // The backup was not replaced by the empty profile: a second loss is restored just the same.
        c.damage(files);
        auto again = open_store(folder.path());
        ASSERT_NE(again, nullptr);
        expect_whole(*again);
    }
}

TEST(SqliteProfileStartup, AFreshProfileStaysFreshWhenThereIsNoBackupWithData) {
    TempFolder folder;
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->take_notices().empty());
    }
    // An empty profile with an empty backup looks much like a lost one. With no keys to restore it
    // must open quietly, and the count of 1 below is the backup, so nothing was set aside.
    auto store = open_store(folder.path()); // an empty profile beside its empty backup
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->take_notices().empty());
    EXPECT_TRUE(store->all().empty());
    EXPECT_TRUE(names_starting(folder.path(), "profile.sqlite.").size() == 1u);
}

// Every single-byte change inside the profile's pages either leaves every value as it was or is caught
// as a bad file (aside, backup, told): never a value changed behind the player's back.
TEST(SqliteProfileStartup, ABitFlipInTheProfileIsNeverASilentChange) {
    // The profile is built once and its bytes are written into a new folder for each flip, so one
    // round cannot affect the next.
    TempFolder source;
    make_profile(source.path());
    const ProfileFiles source_files(source.path());
    const std::string clean = read_bytes(source_files.database());
    const std::string backup = read_bytes(source_files.backup());
    // Makes sure there are at least two pages of 4096 bytes, so the loop reaches beyond the first
    // one.
    ASSERT_GE(clean.size(), 8192u);
    int caught = 0;
    int harmless = 0;
    // Starts behind SQLite's 100 byte header. The step of 37 shares no factor with 8 or with the
    // page size, so both the bit and the place within a page keep shifting.
    for (std::size_t offset = 100; offset < clean.size(); offset += 37) {
        SCOPED_TRACE("byte " + std::to_string(offset));
        TempFolder folder;
        const ProfileFiles files(folder.path());
        std::string flipped = clean;
        // The bit follows from the offset: byte 100 gets bit 4 flipped (100 % 8), byte 137 gets
        // bit 1. Flipping a bit cannot leave the byte as it was.
        flipped[offset] = static_cast<char>(flipped[offset] ^ (1 << (offset % 8)));
        write_bytes(files.database(), flipped);
        write_bytes(files.backup(), backup);

        ProfileOpenResult opened = open_profile_store({folder.path(), {}});
        ASSERT_EQ(opened.status, ProfileOpenResult::Status::Opened) << opened.message;
        auto& store = opened.store;
        // Checked before asking whether the flip was noticed, since the values must be right in
        // both cases: read from the flipped file or restored from the backup.
        expect_whole(*store);
        const auto notices = store->take_notices();
        if (notices.empty()) {
            ++harmless;
        } else {
            ++caught;
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_THAT(notices[0].notice, HasSubstr("could not be read"));
            EXPECT_EQ(names_starting(folder.path(), "profile.sqlite.corrupt-").size(), 1u);
        }
    }
    // Both counts have to be above zero. If no flip were caught, or if all were, one of the
    // branches above would never have run and the test would show much less than it seems to.
    EXPECT_GT(caught, 0);
    EXPECT_GT(harmless, 0) << "flips in free space change nothing and must not be flagged";
}

TEST(SqliteProfileStartup, AProfileOfAnOlderGameOpensAndGetsItsChecksums) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    {
        auto old = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWriteCreate);
        // This table has just the three columns, which is why the rows below can be inserted
        // without naming them and carry no checksum.
        old.exec(separate_profile_schema());
        old.exec("INSERT INTO profile VALUES ('Cash', 'int', 222), ('Name', 'text', 'Clover'), "
                 "('Experience', 'float', 87.5), ('Speed', 'float', 'NaN')");
        // WAL mode is recorded in the database file, so the store meets a file already in that
        // mode.
        old.exec("PRAGMA journal_mode = WAL");
    }
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->take_notices().empty()) << "converted, never flagged";
        EXPECT_EQ(store->get_int("Cash", 0), 222);
        // The four rows have their checksums after one open, among them the NaN that is stored as
        // text.
        EXPECT_EQ(store->database().query_text("SELECT count(*) FROM profile WHERE sum IS NOT NULL"), "4");
    }
    // Sealed now: a value changed outside the game is caught.
    {
        auto editor = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWrite);
        // 94 is a perfectly good int, so neither the kind nor the range gives the edit away; it
        // takes the checksum.
        editor.exec("UPDATE profile SET value = 94 WHERE key = 'Cash'");
    }
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Cash", 0), 222) << "from the backup";
    const auto notices = store->take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0].log_line, HasSubstr("\"Cash\" does not match its checksum"));
    // The sqlite3 shell's view of the profile table is the one it always was.
    EXPECT_EQ(store->database().query_text("SELECT group_concat(key || '=' || kind || ':' || value, ',') "
                                           "FROM (SELECT * FROM profile ORDER BY key)"),
              "Cash=int:222,Experience=float:87.5,Name=text:Clover,Speed=float:NaN");
}

TEST(SqliteProfileStartup, ADroppedKeyIsCaught) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    make_profile(folder.path());
    {
        auto editor = SqliteDatabase::open(files.database(), SqliteDatabase::Mode::ReadWrite);
        // The 22 rows left behind are intact and would pass a check of their own values. The loss
        // shows only because the store also knows which keys it had checked.
        editor.exec("DELETE FROM profile WHERE key = 'Name'");
    }
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    expect_whole(*store);
    const auto notices = store->take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0].log_line, HasSubstr("1 checked key(s) have gone from the profile table"));
}

TEST(SqliteProfileStartup, AProfileBehindItsBackupIsReplacedByTheNewerCopy) {
    TempFolder folder;
    const ProfileFiles files(folder.path());
    make_profile(folder.path());
    // The profile as it stood before the last run, as a lost WAL would leave it.
    const auto before = snapshot(folder.path());
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        // Saved when the store is destroyed, so the database moves on to 300 while the backup
        // still has 222. It takes the next open to bring the backup level.
        store->set_int("Cash", 300);
    }
    {
        auto store = open_store(folder.path()); // its backup now holds Cash 300
        ASSERT_NE(store, nullptr);
    }
    // The file put back is whole and its checksums match; it is merely older than the backup.
    // Without a comparison of the two, Cash would fall back to 222 with no word to the player.
    write_bytes(files.database(), before.at("profile.sqlite"));

    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Cash", 0), 300);
    const auto notices = store->take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0].notice, HasSubstr("lost its latest progress"));
    const auto aside = names_starting(folder.path(), "profile.sqlite.older-");
    ASSERT_EQ(aside.size(), 1u);
    // The older file is kept byte for byte, and under "older" instead of "corrupt", as nothing in
    // it was damaged.
    EXPECT_EQ(read_bytes(folder / aside[0]), before.at("profile.sqlite"));
}

TEST(SqliteProfileStartup, AnIoErrorNeverMovesTheProfileAside) {
    struct Case {
        const char* what;
        int failing_reads;
        int read_fault;
        int shm_fault;
        bool opens;
        const char* message;
    };
    // The count is the number of reads that fail, with -1 for no end and 0 for none. One or two
    // failures are overcome by trying again, and the message for endless failure shows that the
    // store gives up after the third. The last two rows fail in the shared memory file, not in
    // reading.
    const Case cases[] = {
        {"one failed read", 1, SQLITE_IOERR_READ, SQLITE_OK, true, ""},
        {"a short read, twice", 2, SQLITE_IOERR_SHORT_READ, SQLITE_OK, true, ""},
        {"every read fails", -1, SQLITE_IOERR_READ, SQLITE_OK, false, "the disk reported an error 3 times"},
        {"too full to grow -shm", 0, SQLITE_IOERR_READ, SQLITE_IOERR_SHMSIZE, false,
         "disk reported an error"},
        {"a full disk", 0, SQLITE_IOERR_READ, SQLITE_FULL, false, "the disk is full"},
    };
    FaultVfs vfs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        make_profile(folder.path());
        const auto before = snapshot(folder.path());
        // Set after make_profile and the snapshot, so the faults strike the open under test and
        // not its preparation.
        vfs.failing_reads = c.failing_reads;
        vfs.read_fault = c.read_fault;
        vfs.shm_fault = c.shm_fault;
        ProfileOpenResult result = open_profile_store({folder.path(), FaultVfs::kName});
        // Cleared at once so that the store's later reads succeed. read_fault can keep its value,
        // since it has no effect while the count is 0.
        vfs.failing_reads = 0;
        vfs.shm_fault = SQLITE_OK;
        if (c.opens) {
            ASSERT_EQ(result.status, ProfileOpenResult::Status::Opened) << result.message;
            expect_whole(*result.store);
            EXPECT_TRUE(result.store->take_notices().empty());
            // The store has to go before the open at the end of the loop, which would otherwise
            // find the profile busy.
            result.store.reset();
        } else {
            EXPECT_EQ(result.status, ProfileOpenResult::Status::Failed);
            EXPECT_THAT(result.message, HasSubstr(c.message));
            EXPECT_THAT(result.message, HasSubstr("nothing was"));
            EXPECT_NE(result.exit_status(), 0);
            auto after = snapshot(folder.path());
            after.erase("profile.sqlite-shm"); // SQLite's index of the WAL, rebuilt at will
            // Indexing the map adds an empty entry when the name is missing, and the next line
            // erases it again. A missing WAL and an empty one are thus treated alike, while one
            // with content stays in and is reported as new.
            if (!before.contains("profile.sqlite-wal") && after["profile.sqlite-wal"].empty())
                after.erase("profile.sqlite-wal"); // an empty WAL that SQLite opened
            auto expected = before;
            expected.erase("profile.sqlite-shm");
            EXPECT_THAT(differences(expected, after), ::testing::IsEmpty());
        }
        // Once the fault has passed, the same profile opens with its values and without a notice,
        // so the failed attempt left no trace the player would meet.
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        expect_whole(*store);
        EXPECT_TRUE(store->take_notices().empty());
    }
}

TEST(SqliteProfileStartup, AReadOnlyProfileIsToldAsThat) {
    // Permission bits do not stop root from writing, so the open would succeed and the test would
    // fail for no good reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
    TempFolder folder;
    const ProfileFiles files(folder.path());
    make_profile(folder.path());
    // The folder stays writable, so renaming the file would still be possible. The last check
    // makes sure that a lack of permission is not taken for damage.
    std::filesystem::permissions(files.database(), std::filesystem::perms::owner_read);
    ProfileOpenResult result = open_profile_store({folder.path(), {}});
    EXPECT_EQ(result.status, ProfileOpenResult::Status::Failed);
    EXPECT_THAT(result.message, HasSubstr("read-only"));
    EXPECT_TRUE(names_starting(folder.path(), "profile.sqlite.corrupt").empty());
}

TEST(SqliteProfileStartup, DeletingTheLockFileDoesNotLetASecondGameIn) {
    TempFolder folder;
    auto first = open_store(folder.path());
    ASSERT_NE(first, nullptr);
    // Removing a file that is held open takes away just its name. A second game would create a new
    // lock file there and could lock it at once, so the refusal has to rest on more than that
    // file.
    std::filesystem::remove(ProfileFiles(folder.path()).lock());
    ProfileOpenResult second = open_profile_store({folder.path(), {}});
    EXPECT_EQ(second.status, ProfileOpenResult::Status::Busy) << second.message;
    EXPECT_EQ(second.store, nullptr);
    first.reset();
    // The store made here is destroyed at the end of the statement, before the folder is.
    EXPECT_NE(open_store(folder.path()), nullptr);
}

TEST(SqliteProfileStartup, AWideFolderIsNarrowedAndAFileMovedAsideIsPrivate) {
    TempFolder temp;
    const auto folder = temp.path() / "yearling";
    std::filesystem::create_directory(folder);
    // Set explicitly, because the mode that create_directory gives depends on the umask of whoever
    // runs the test.
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    const ProfileFiles files(folder);
    write_bytes(files.database(), "not a database");
    std::filesystem::permissions(files.database(), std::filesystem::perms(0644));
    auto store = open_store(folder);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(mode_of(folder), 0700u);
    const auto aside = names_starting(folder, "profile.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // A file moved aside still holds the player's data. Renaming keeps the mode, so the 0644 set
    // above has to be narrowed to 0600 as a separate act.
    EXPECT_EQ(mode_of(folder / aside[0]), 0600u);
}

} // namespace
} // namespace yearling

namespace yearling {
namespace {

TEST(SqliteProfileSaving, TheNoticeSaysWhySavingFails) {
    struct Case {
        int fault;
        const char* why;
    };
    // Three SQLite codes and the words the player gets for them. The reason must follow the code,
    // since a full disk and a read-only file call for different remedies.
    const Case cases[] = {
        {SQLITE_FULL, "the disk is full"},
        {SQLITE_READONLY, "cannot be written (it is read-only)"},
        {SQLITE_IOERR_WRITE, "the disk reported an error"},
    };
    // Outlives the stores opened in the loop, which go through it until they are destroyed.
    FaultVfs vfs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        auto store = open_store(folder.path(), FaultVfs::kName);
        ASSERT_NE(store, nullptr);
        store->take_notices();
        // Set after the open, which would otherwise fail itself and leave no store to save with.
        vfs.fault = c.fault;
        store->set_text("Diary", std::string(20000, 'z'));
        store->commit();
        // Cleared before the assertions, because the Diary is still pending and the store's
        // destruction at the end of the round writes again.
        vfs.fault = SQLITE_OK;
        const auto notices = store->take_notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_THAT(notices[0].notice, HasSubstr(c.why));
        // The reason stays available from the store after the notice has been taken out of it.
        EXPECT_THAT(store->save_error(), HasSubstr(c.why));
        // A notice that spoke of a full disk for the other two causes would send the player off to
        // free space in vain.
        if (c.fault != SQLITE_FULL) {
            EXPECT_THAT(notices[0].notice, ::testing::Not(HasSubstr("full")));
        }
    }
}

} // namespace
} // namespace yearling
