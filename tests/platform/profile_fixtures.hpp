#pragma once
// Test support for the SQLite profile: profiles written by the game before each row carried its own
// checksum (checksums in profile_sums, the stamp in profile_stamp), and a look at what a profile holds.
// fixtures/profile_v1_clean: the headless game after a few setpref commands, closed, then opened and
// closed again (so its backup holds the same); fixtures/profile_v1_wal: the same kind of play killed with
// SIGKILL, so that its last commits are in the WAL only and its backup is a commit behind.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite/profile_rows.hpp"
#include "platform/sqlite/sqlite_database.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling::testing {

// Copies every file of the fixture into folder.
inline void copy_fixture(const std::string& name, const std::filesystem::path& folder) {
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(YEARLING_PROFILE_FIXTURES) / name))
        std::filesystem::copy_file(file.path(), folder / file.path().filename());
}

// What a profile database holds as SQLite reads it: every profile row as key, kind and SQL-quoted value
// (so that 87.5 and '87.5' differ), every analytics row, the layout and the stamp.
struct ProfileContent {
    std::vector<std::string> rows;
    std::vector<std::string> analytics;
    ProfileLayout layout = ProfileLayout::None;
    std::int64_t stamp = 0;
};

// Read from a copy of the database and its WAL, so that the files looked at stay exactly as they are.
inline ProfileContent content_of(const std::filesystem::path& database) {
    TempFolder scratch;
    const auto copy = scratch / "look.sqlite";
    std::filesystem::copy_file(database, copy);
    const std::filesystem::path wal = database.string() + "-wal";
    if (std::filesystem::exists(wal)) std::filesystem::copy_file(wal, copy.string() + "-wal");
    auto db = SqliteDatabase::open(copy, SqliteDatabase::Mode::ReadWrite);
    ProfileContent content;
    SqliteStatement rows =
        db.prepare("SELECT key || ' ' || kind || ' ' || quote(value) FROM profile ORDER BY key");
    while (rows.step())
        content.rows.push_back(rows.column_text(0));
    SqliteStatement events = db.prepare(
        "SELECT id || ' ' || status || ' ' || text || ' ' || sent_at FROM analytics_events ORDER BY id");
    while (events.step())
        content.analytics.push_back(events.column_text(0));
    const ProfileRows read = read_profile_rows(db);
    content.layout = read.layout;
    content.stamp = read.stamp;
    return content;
}

} // namespace yearling::testing
