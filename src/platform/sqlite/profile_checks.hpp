#pragma once
// The checks a profile database passes before the game takes it, and which errors say the file is bad.
#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {

// The file itself is bad (not a database, corrupt, a failed check of ours), so moving it aside helps.
// Anything else (an I/O error, a full disk, busy, read-only, out of memory) says nothing about the file.
bool is_bad_file(const SqliteError& error);
bool is_io_error(const SqliteError& error);

void check_integrity(SqliteDatabase& database); // PRAGMA quick_check; throws SqliteError(SQLITE_CORRUPT)
// A database with no tables yet, or whose profile tables are exactly as this game or an older one makes
// them, all of one layout; read only.
// Throws SqliteError(SQLITE_NOTADB) otherwise.
void check_ours(SqliteDatabase& database);

} // namespace yearling
