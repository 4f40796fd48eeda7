// A profile whose WAL is damaged, or cut short as a crash leaves it.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "platform/sqlite/wal_scan.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using ::testing::HasSubstr;
using testing::read_bytes;
using testing::TempFolder;
using testing::write_bytes;

// Checks what opening a profile does when its SQLite write-ahead log was altered or cut short. A
// helper commits Cash 101 to 120 and copies the files while the store is still open; the tests
// then change the copied WAL, ask WalScan about it and open the copy. A flipped bit must raise a
// notice and leave the old files set aside unchanged, while a torn tail must pass without one.
// Both sizes follow SQLite's WAL format: a 32-byte header, then frames of a 24-byte header and one
// page, here 4096 bytes.
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrame = 24 + 4096;

// In `copy`: the files of a running game whose profile has Cash 100 in its backup and then committed
// Cash 101 to 120, one commit each, all still in the WAL.
void copy_of_a_running_game(const std::filesystem::path& copy) {
    TempFolder live;
    {
        auto store = testing::open_store(live.path());
        ASSERT_NE(store, nullptr);
        store->set_int("Cash", 100);
    }
    auto store = testing::open_store(live.path()); // the backup holds Cash 100
    ASSERT_NE(store, nullptr);
    for (int cash = 101; cash <= 120; ++cash) {
        store->set_int("Cash", cash);
        store->commit();
    }
    // Copied with the store still open: when the last connection closes, SQLite normally
    // checkpoints the WAL into the database and deletes it, which would leave no commits to
    // damage.
    for (const char* name : {"profile.sqlite", "profile.sqlite-wal", "profile.sqlite.backup"})
        std::filesystem::copy_file(live / name, copy / name);
}

TEST(SqliteProfileWal, AGarbledWalIsNoticedAndTheNewerCopyIsUsed) {
    struct Case {
        const char* what;
        std::size_t offset; // into the WAL
    };
    // With kFrame at 4120, the first offset is 32 + 8240 + 24 + 1000 = 9296, inside the third
    // frame's page. The second, 12394, hits the fourth frame's page number, and 17 falls in the
    // header's first salt.
    const Case cases[] = {
        {"a page of an early commit", kWalHeader + 2 * kFrame + 24 + 1000},
        {"the header of an early frame", kWalHeader + 3 * kFrame + 2},
        {"the WAL's own header", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        copy_of_a_running_game(folder.path());
        const ProfileFiles files(folder.path());
        const auto wal_path = ProfileFiles::wal_of(files.database());
        std::string wal = read_bytes(wal_path);
        ASSERT_GT(wal.size(), c.offset);
        wal[c.offset] = static_cast<char>(wal[c.offset] ^ 0x10);
        write_bytes(wal_path, wal);
        // Read before the open, so the comparison below is with the bytes as the damage left them.
        const std::string db = read_bytes(files.database());
        EXPECT_TRUE(WalScan::of(wal_path).garbled);

        auto store = testing::open_store(folder.path());
        ASSERT_NE(store, nullptr);
        const auto cash = store->get_int("Cash", -1);
        EXPECT_GE(cash, 100) << "never behind the backup";
        EXPECT_LT(cash, 120) << "what came after the damage is not there to read";
        const auto notices = store->take_notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_THAT(notices[0].notice, HasSubstr("journal was damaged"));
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("profile.sqlite.damaged-wal-", 0) == 0 && !name.ends_with("-wal"))
                aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(read_bytes(folder / aside[0]) == db) << "the damaged profile was changed";
        EXPECT_TRUE(read_bytes(folder / (aside[0] + "-wal")) == wal) << "its WAL was changed";
    }
}

TEST(SqliteProfileWal, AWalCutShortByACrashIsNotDamage) {
    // Cuts of 2060, 10 and 4119 bytes are all shorter than one frame, so they tear just the last
    // one. Commit 120 is then incomplete and 119 is the newest whole commit.
    for (const std::size_t cut : {kFrame / 2, std::size_t{10}, kFrame - 1}) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        TempFolder folder;
        copy_of_a_running_game(folder.path());
        const auto wal_path = ProfileFiles::wal_of(ProfileFiles(folder.path()).database());
        std::filesystem::resize_file(wal_path, std::filesystem::file_size(wal_path) - cut);
        EXPECT_FALSE(WalScan::of(wal_path).garbled);
        auto store = testing::open_store(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->get_int("Cash", -1), 119) << "the last whole commit";
        EXPECT_TRUE(store->take_notices().empty());
    }
}

} // namespace
} // namespace yearling
