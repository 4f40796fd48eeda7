#pragma once
// ProfileRowWriter: the one way the game writes a profile row, with the row's checksum and the stamp of the
// commit that writes it, and the count of checksummed rows. Runs inside the caller's transaction.
#include <cstdint>
#include <string_view>

#include "platform/services/profile_store.hpp"
#include "platform/sqlite/sqlite_statement.hpp"

namespace yearling {

class SqliteDatabase;

class ProfileRowWriter {
public:
    ProfileRowWriter() = default;
    explicit ProfileRowWriter(SqliteDatabase& database); // prepares the statements; throws SqliteError

    // Writes the row; `known`: the key has a row in the file, so a plain UPDATE does (an UPDATE skips the
    // upsert's failed insert; a row that is not there after all is inserted). Throws SqliteError.
    void write(std::string_view key, const StoredValue& value, std::int64_t stamp, bool known = false);
    void count_keys(std::int64_t sealed); // profile_keys: how many rows now hold a checksum
    void reset();                         // lets go of the statements' state (after a failure too)

private:
    static void bind(SqliteStatement& statement, std::string_view key, const StoredValue& value,
                     std::int64_t stamp);

    SqliteDatabase* database_ = nullptr;
    SqliteStatement upsert_, update_, keys_;
};

} // namespace yearling
