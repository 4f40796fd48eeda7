/*
 * Drives a profile store through open, write, commit, close and reopen, and checks the result
 * twice: by what the store returns, and by what a second SQLite connection, a directory listing or
 * stat finds on disk. The store answers reads from its own copy in memory, so those outside looks
 * are what show that a value reached the file. A test that reopens a profile must first close or
 * destroy the earlier store, since a profile in use is refused. The last two tests cover how the
 * folder is chosen and how a frame of the engine triggers the commit and hands notices on.
 */
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/sqlite/profile_commit_system.hpp"
#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using testing::open_store;
using testing::TempFolder;

// The value holds one alternative at a time, so exactly one of the three tests matches and the
// setter of that type is called. An alternative added to StoredValue without a line here would be
// dropped without a sound.
void put(ProfileStore& profile, const std::string& key, const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) profile.set_int(key, *i);
    if (const auto* f = std::get_if<float>(&value)) profile.set_float(key, *f);
    if (const auto* t = std::get_if<std::string>(&value)) profile.set_text(key, *t);
}

// Equal as the store must keep them: floats by their bits, so that -0 and NaN count.
bool same(const StoredValue& a, const StoredValue& b) {
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa && fb) {
        // Two NaNs count as equal whatever their payload bits. SQLite turns a bound NaN into NULL,
        // and the store keeps it as text instead, so the exact bits are not expected back.
        if (std::isnan(*fa)) return std::isnan(*fb);
        // With == a lost sign would go unnoticed, because -0.0f == 0.0f is true. Their bits
        // differ: 0x80000000 against 0.
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    // Reached unless both are floats. Comparing variants looks at the alternative first, so an int
    // 3 and a float 3.0f are different here.
    return a == b;
}

// What the sqlite3 shell shows for a key: its kind column and the storage class of its value.
std::string stored_as(SqliteDatabase& db, const std::string& key) {
    // typeof() reports how SQLite really holds the value, whatever the kind column claims. The two
    // can differ on purpose: a NaN has kind float and storage class text, which gives
    // "float/text".
    SqliteStatement select = db.prepare("SELECT kind || '/' || typeof(value) FROM profile WHERE key = ?1");
    select.bind(1, key);
    return select.step() ? select.column_text(0) : "absent";
}

TEST(SqliteProfileStore, KeepsEveryValueAndItsTypeAcrossAReopen) {
    struct Case {
        std::string key;
        StoredValue value;
        const char* shell_view;
    };
    // Ends of the ranges, values that formatting or SQL could spoil, and keys as awkward as the
    // values. The strings with a NUL inside give their length, because the constructor from a
    // plain literal would stop at the NUL and turn "a\0b" into "a".
    const std::vector<Case> cases = {
        {"Coins", std::int32_t{0}, "int/integer"},
        {"Min", std::numeric_limits<std::int32_t>::min(), "int/integer"},
        {"Max", std::numeric_limits<std::int32_t>::max(), "int/integer"},
        {"Tenth", 0.1f, "float/real"},
        {"Whole", 3.0f, "float/real"},
        {"NegativeZero", -0.0f, "float/real"},
        {"Tiny", std::numeric_limits<float>::denorm_min(), "float/real"},
        {"Huge", std::numeric_limits<float>::max(), "float/real"},
        {"Infinite", -std::numeric_limits<float>::infinity(), "float/real"},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN(), "float/text"},
        {"Empty", std::string(), "text/text"},
        {"Digits", std::string("42"), "text/text"},
        {"Quotes", std::string("it's \"hay\"; DROP TABLE profile; --"), "text/text"},
        {"Unicode", std::string("Ünïcödé \xf0\x9f\x90\xb4"), "text/text"},
        {"WithNul", std::string("a\0b", 3), "text/text"},
        {"Long", std::string(100000, 'x'), "text/text"},
        {"key'); DELETE FROM profile; --", std::int32_t{7}, "int/integer"},
        {std::string("k\0ey", 4), 1.5f, "float/real"},
    };
    TempFolder folder;
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        // Committed as text first, so the later set_int has to replace a stored row of another
        // kind, not just add a new one.
        store->set_text("Changed", "was text first");
        store->commit();
        for (const Case& c : cases)
            put(*store, c.key, c.value);
        // Nothing commits after this write, so close() has to save it together with the cases
        // above.
        store->set_int("Changed", 5);
        EXPECT_TRUE(store->close());
    }
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    // The 18 cases and "Changed" make 19. A row left over from the text version of "Changed" would
    // show up here.
    EXPECT_EQ(store->all().size(), cases.size() + 1);
    EXPECT_EQ(store->get_int("Changed", -1), 5);
    // Reading a key under the wrong type gives the fallback; the int 5 is not turned into the text
    // "5".
    EXPECT_EQ(store->get_text("Changed", "fallback"), "fallback");
    for (const Case& c : cases) {
        const StoredValue* found = store->find(c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_TRUE(same(*found, c.value)) << c.key;
        EXPECT_EQ(stored_as(store->database(), c.key), c.shell_view) << c.key;
    }
}

TEST(SqliteProfileStore, SkipsRowsEditedIntoValuesOfTheWrongKind) {
    struct Case {
        const char* key;
        const char* kind;
        const char* value_sql; // as someone might type it in the sqlite3 shell
    };
    // In these rows the stored value does not fit the declared kind. 4294967296 is 2 to the power
    // 32, so cutting it down to 32 bits would give a believable 0; the store has to check the
    // range before it narrows.
    const Case bad[] = {
        {"TextAsInt", "int", "'twelve'"},
        {"RealAsInt", "int", "1.5"},
        {"TooBigForAnInt", "int", "4294967296"},
        {"TextAsFloat", "float", "'fast'"},
        {"IntAsText", "text", "12"},
        {"BlobAsText", "text", "x'00ff'"},
    };
    TempFolder folder;
    {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        // There is no commit or close here: destroying the store at the end of the block saves the
        // key and frees the profile for the editor.
        store->set_int("Good", 1);
    }
    {
        auto editor =
            SqliteDatabase::open(ProfileFiles(folder.path()).database(), SqliteDatabase::Mode::ReadWrite);
        for (const Case& c : bad) {
            editor.exec(std::string("INSERT INTO profile (key, kind, value) VALUES ('") + c.key + "', '" +
                        c.kind + "', " + c.value_sql + ")");
        }
    }
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("Good", 0), 1);
    // Bad rows are left out one at a time. The good key beside them survives and the profile is
    // not given up as a whole.
    EXPECT_EQ(store->all().size(), 1u);
    const auto notices = store->take_notices();
    ASSERT_EQ(notices.size(), std::size(bad));
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_TRUE(notices[i].notice.empty()) << "for the log only";
        EXPECT_THAT(notices[i].log_line, ::testing::HasSubstr("ignored"));
    }
    // The game's next write of such a key replaces the bad row.
    store->set_int("TextAsInt", 12);
    EXPECT_TRUE(store->close());
    // The old store object still exists at this point, so this open works only because close() has
    // already let go of the profile.
    auto reopened = open_store(folder.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->get_int("TextAsInt", 0), 12);
}

TEST(SqliteProfileStore, CommitsOnlyWhatChanged) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*write)(ProfileStore&);
        bool writes_the_file;
    };
    // The first four must leave the file alone. The last four look small but count as changes:
    // 3.0f over the int 3 changes the type, -0.0f over 0.0f changes a bit that == cannot see, and
    // a new key with value 0 is still new.
    const Case cases[] = {
        {"nothing written", [](ProfileStore&) {}, false},
        {"same int again", [](ProfileStore& p) { p.set_int("Coins", 3); }, false},
        {"same float again", [](ProfileStore& p) { p.set_float("Speed", 0.0f); }, false},
        {"same text again", [](ProfileStore& p) { p.set_text("Name", "Star"); }, false},
        {"new int", [](ProfileStore& p) { p.set_int("Coins", 4); }, true},
        {"same value under another type", [](ProfileStore& p) { p.set_float("Coins", 3.0f); }, true},
        {"negative zero over zero", [](ProfileStore& p) { p.set_float("Speed", -0.0f); }, true},
        {"new key", [](ProfileStore& p) { p.set_int("Fresh", 0); }, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        store->set_int("Coins", 3);
        store->set_float("Speed", 0.0f);
        store->set_text("Name", "Star");
        store->commit();
        // From here a write to the file can come only from the case itself, not from the setup.
        ASSERT_EQ(store->dirty_count(), 0u);
        // Another connection sees whether a commit touched the file, and plants a value the store must
        // not write over, since the store never changed it.
        auto watcher =
            SqliteDatabase::open(ProfileFiles(folder.path()).database(), SqliteDatabase::Mode::ReadWrite);
        watcher.exec("UPDATE profile SET value = 'planted' WHERE key = 'Name'");
        // SQLite changes data_version on a connection when a different connection commits. It must
        // therefore be read on the watcher, and the watcher's own UPDATE does not disturb it.
        const std::string before = watcher.query_text("PRAGMA data_version");
        c.write(*store);
        store->commit();
        EXPECT_EQ(watcher.query_text("PRAGMA data_version") != before, c.writes_the_file) << c.what;
        // A commit that wrote the whole profile back would put "Star" over the planted text, even
        // in the cases where a write is expected.
        EXPECT_EQ(watcher.query_text("SELECT value FROM profile WHERE key = 'Name'"), "planted") << c.what;
        EXPECT_EQ(store->dirty_count(), 0u) << c.what;
    }
}

TEST(SqliteProfileStore, MakesItsFolderAndFilesPrivateWhateverTheUmask) {
    TempFolder temp;
    // Two levels that do not exist yet, so the modes of both are the store's doing.
    const auto folder = temp.path() / "data" / "yearling";
    // With a umask of 0 the system removes no permission bits, so the modes found below are those
    // the store asked for or set. The umask belongs to the whole process and is put back before an
    // assertion can leave the test.
    const mode_t old_umask = ::umask(0);
    auto store = open_store(folder);
    ::umask(old_umask);
    ASSERT_NE(store, nullptr);
    store->set_int("Coins", 1);
    store->commit(); // the WAL and its index exist from here on
    struct Expected {
        std::filesystem::path path;
        mode_t mode;
    };
    const Expected expected[] = {
        {temp.path() / "data", 0700},
        {folder, 0700},
        {folder / "profile.sqlite", 0600},
        {folder / "profile.sqlite-wal", 0600},
        {folder / "profile.sqlite-shm", 0600},
        {folder / "profile.lock", 0600},
        {folder / "profile.sqlite.backup", 0600},
    };
    for (const Expected& e : expected) {
        struct stat info {};
        ASSERT_EQ(::stat(e.path.c_str(), &info), 0) << e.path;
        // The mask drops the file type from st_mode but keeps the setuid, setgid and sticky bits,
        // so a stray one of those fails too.
        EXPECT_EQ(info.st_mode & 07777, e.mode) << e.path;
    }
}

// Every file of the folder with its bytes: what a refused opener must leave exactly as it was.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    // The map sorts by name, which makes two snapshots comparable although directory_iterator
    // lists entries in no fixed order.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = testing::read_bytes(entry.path());
    return files;
}

TEST(SqliteProfileStore, RefusesASecondGameOnTheSameProfileAndTouchesNothing) {
    TempFolder folder;
    auto first = open_store(folder.path());
    ASSERT_NE(first, nullptr);
    first->set_int("Coins", 1);
    first->commit();
    const auto before = snapshot(folder.path());

    ProfileOpenResult second = open_profile_store({folder.path(), {}});
    EXPECT_EQ(second.status, ProfileOpenResult::Status::Busy);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_EQ(second.message,
              "another Yearling is already running on the profile in " + folder.path().string());
    EXPECT_EQ(second.exit_status(), 2);
    EXPECT_EQ(snapshot(folder.path()), before);

    first->set_int("Coins", 2); // the first game saves on as before
    first->commit();
    EXPECT_FALSE(first->saving_failed());
    // Destroying the first store releases the profile; without this the third open would be
    // refused like the second.
    first.reset();
    auto third = open_store(folder.path()); // and once it is gone, the profile is free
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->get_int("Coins", 0), 2);
}

TEST(SqliteProfileStore, FailsClearlyWhenTheFolderCannotBeMade) {
    TempFolder temp;
    testing::write_bytes(temp / "file", "a file, not a folder");
    // A folder cannot be made below a regular file, and that holds for root as well, unlike a
    // failure built on permissions.
    ProfileOpenResult result = open_profile_store({temp / "file" / "profile", {}});
    EXPECT_EQ(result.status, ProfileOpenResult::Status::Failed);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_THAT(result.message, ::testing::HasSubstr("cannot use the profile folder"));
    EXPECT_NE(result.exit_status(), 0);
}

TEST(ProfileFiles, FindsTheProfileFolder) {
    struct Case {
        std::optional<std::filesystem::path> given;
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // A given folder wins and is used as it is, even when relative. Next comes an absolute XDG
    // path with "yearling" added, then the home folder with ".local/share/yearling". An empty or
    // relative XDG value counts as unset, and an empty home as no home.
    const Case cases[] = {
        {"/saves/here", "/xdg", "/home/p", "/saves/here"},
        {"relative/dir", nullptr, nullptr, "relative/dir"},
        {{}, "/xdg", "/home/p", "/xdg/yearling"},
        {{}, nullptr, "/home/p", "/home/p/.local/share/yearling"},
        {{}, "", "/home/p", "/home/p/.local/share/yearling"},
        {{}, "not/absolute", "/home/p", "/home/p/.local/share/yearling"},
        {{}, nullptr, nullptr, std::nullopt},
        {{}, nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileFiles::resolve_folder(c.given, c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(no xdg)") << " " << (c.home ? c.home : "(no home)");
    }
}

TEST(ProfileCommitSystem, CommitsAtTheEndOfEachFrameAndPassesNoticesOn) {
    TempFolder folder;
    // Gives the open something to report, so that there is a notice waiting for the first frame.
    testing::write_bytes(folder / "profile.sqlite", "not a database at all");
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);

    StandaloneServices services;
    Log& log = services.log;
    // The engine gets a bare pointer to the store. The store is declared first and so is destroyed
    // after the engine and the system that use it.
    Engine engine{services.services({.profile = store.get()})};
    std::vector<std::string> shown;
    ProfileCommitSystem system(*store, [&](const std::string& text) { shown.push_back(text); });
    auto in_frame = engine.add_system(system);

    auto watcher =
        SqliteDatabase::open(ProfileFiles(folder.path()).database(), SqliteDatabase::Mode::ReadOnly);
    engine.profile().set_int("Frame", 1);
    // The test does not call commit itself: the row the watcher finds next was written by the
    // system during this step.
    engine.step(1.0 / 60.0);
    EXPECT_EQ(watcher.query_text("SELECT value FROM profile WHERE key = 'Frame'"), "1");
    EXPECT_EQ(store->dirty_count(), 0u);
    // The open's notice: shown once to the player, its line in the log.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], ::testing::HasSubstr("could not be read"));
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("profile: ") == 0 && l.find("is bad") != l.npos;
                            }),
              1);
    // The first step took the notice out of the store, so a second frame has nothing left to show.
    engine.step(1.0 / 60.0);
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace yearling
