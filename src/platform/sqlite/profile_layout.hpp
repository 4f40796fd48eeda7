#pragma once
// Brings a checked profile database to the layout this game writes, in one transaction and before anything
// else is written to it: a new profile gets its tables; an older game's profile (checksums in profile_sums,
// the stamp in profile_stamp, or no checksums at all) gets a checksum and stamp in every row, its count in
// profile_keys, and loses the two old tables; rows typed in by hand get their checksums. A failure rolls
// it all back, so that an interrupted move leaves the older profile exactly as it was.
#include <cstdint>

#include "platform/sqlite/profile_rows.hpp"

namespace yearling {

// Returns the stamp after it: one commit more when anything was written. Throws SqliteError.
std::int64_t settle_profile_layout(SqliteDatabase& database, const ProfileRows& rows);

} // namespace yearling
