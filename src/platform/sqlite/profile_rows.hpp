#pragma once
// The rows of a profile database as the game reads them: every key of the profile table with its value,
// checked against its checksum, and the commit stamp. The checksums (profile_sums) and the stamp
// (profile_stamp) sit in tables of their own, so that the profile table reads as it always has. Read
// only: used on the live database before the store takes it over, and on the backup.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/services/profile_store.hpp"

namespace yearling {

class SqliteDatabase;

struct ProfileRows {
    std::vector<std::pair<std::string, StoredValue>> values; // every row that holds its kind's value
    std::vector<std::string> skipped;  // rows of a wrong kind with no checksum: typed in by hand, ignored
    std::vector<std::string> unsealed; // rows without a checksum (a profile of an older game, or hand-made)
    bool sealed = false;               // the checksum tables exist
    std::int64_t stamp = 0;            // commits counted by the game; 0 before checksums were kept
};

// Reads and checks every row. Throws SqliteError(SQLITE_CORRUPT) when a row does not match its checksum
// or a checksum has lost its row; other SqliteErrors (I/O) as SQLite reports them.
ProfileRows read_profile_rows(SqliteDatabase& database);

// The checksum of one key's value, as profile_sums keeps it.
std::int64_t profile_row_sum(std::string_view key, const StoredValue& value);

std::string_view profile_sums_schema();  // CREATE TABLE IF NOT EXISTS profile_sums ...
std::string_view profile_stamp_schema(); // CREATE TABLE IF NOT EXISTS profile_stamp ...
std::string_view profile_sum_upsert();   // ?1 key, ?2 sum
std::string_view profile_stamp_upsert(); // ?1 commits

} // namespace yearling
