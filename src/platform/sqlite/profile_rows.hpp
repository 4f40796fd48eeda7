#pragma once
// The rows of a profile database as the game reads them: every key of the profile table with its value,
// checked against its checksum, and the commit stamp. Each row carries its own checksum and the number of
// the commit that wrote it, so that a commit changes one B-tree; `profile_keys` counts the checksummed
// rows, so that a deleted row is noticed. Profiles of older games kept the checksums in `profile_sums` and
// the stamp in `profile_stamp`; they are read as they are and moved over by the store (profile_layout.hpp).
// Read only: used on the live database before the store takes it over, and on the backup.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/profile_store.hpp"

namespace yearling {

class SqliteDatabase;

enum class ProfileLayout {
    None,     // no profile table yet
    Separate, // an older game's: the checksums and the stamp in tables of their own (or none at all)
    InRow,    // each row holds its checksum and stamp
};

struct ProfileRows {
    std::vector<std::pair<std::string, StoredValue>> values; // every row that holds its kind's value
    std::vector<std::string> skipped;  // rows of a wrong kind with no checksum: typed in by hand, ignored
    std::vector<std::string> unsealed; // rows without a checksum (a profile of an older game, or hand-made)
    ProfileLayout layout = ProfileLayout::None;
    bool key_count = false; // InRow: profile_keys is there (a profile made by hand may lack it)
    std::int64_t stamp = 0; // commits counted by the game; 0 before checksums were kept
};

// Reads and checks every row. Throws SqliteError(SQLITE_CORRUPT) when a row does not match its checksum
// or a checksummed row has gone; other SqliteErrors (I/O) as SQLite reports them.
ProfileRows read_profile_rows(SqliteDatabase& database);

// The checksum of one key's value as it is stored in its row, written by commit `stamp`.
std::int64_t profile_row_sum(std::string_view key, const StoredValue& value, std::int64_t stamp);
// The checksum older games kept in profile_sums: the key and its value alone.
std::int64_t separate_row_sum(std::string_view key, const StoredValue& value);

std::string_view profile_schema();          // CREATE TABLE IF NOT EXISTS profile ... (with sum and stamp)
std::string_view profile_keys_schema();     // CREATE TABLE IF NOT EXISTS profile_keys ...
std::string_view separate_profile_schema(); // older games: the profile table of key, kind and value
std::string_view profile_sums_schema();     // older games: CREATE TABLE IF NOT EXISTS profile_sums ...
std::string_view profile_stamp_schema();    // older games: CREATE TABLE IF NOT EXISTS profile_stamp ...
std::string_view profile_upsert();          // ?1 key, ?2 kind, ?3 value, ?4 sum, ?5 stamp
std::string_view profile_update();          // the same for a row that is there
std::string_view profile_keys_upsert();     // ?1 how many rows hold a checksum

} // namespace yearling
