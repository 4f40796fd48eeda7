#include "platform/sqlite/profile_rows.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {

namespace {

// Not "kind IN (...)": SQLite builds a temporary index for an IN list each time a row is checked. The
// older games' table, with "sum INTEGER, stamp INTEGER" added as ALTER TABLE adds them, so that a moved
// profile and a new one have the same schema text.
constexpr std::string_view kSeparateSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'text'), "
    "value NOT NULL) WITHOUT ROWID";
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'text'), "
    "value NOT NULL, sum INTEGER, stamp INTEGER) WITHOUT ROWID";
constexpr std::string_view kUpsert =
    "INSERT INTO profile (key, kind, value, sum, stamp) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value, "
    "sum = excluded.sum, stamp = excluded.stamp";
constexpr std::string_view kUpdate =
    "UPDATE profile SET kind = ?2, value = ?3, sum = ?4, stamp = ?5 WHERE key = ?1";
constexpr std::string_view kKeysSchema = "CREATE TABLE IF NOT EXISTS profile_keys ("
                                         "id INTEGER PRIMARY KEY CHECK (id = 1), "
                                         "sealed INTEGER NOT NULL)";
constexpr std::string_view kKeysUpsert = "INSERT INTO profile_keys (id, sealed) VALUES (1, ?1) "
                                         "ON CONFLICT (id) DO UPDATE SET sealed = excluded.sealed";
constexpr std::string_view kSumsSchema = "CREATE TABLE IF NOT EXISTS profile_sums ("
                                         "key TEXT PRIMARY KEY NOT NULL, "
                                         "sum INTEGER NOT NULL) WITHOUT ROWID";
constexpr std::string_view kStampSchema = "CREATE TABLE IF NOT EXISTS profile_stamp ("
                                          "id INTEGER PRIMARY KEY CHECK (id = 1), "
                                          "commits INTEGER NOT NULL)";

// The profile table keeps a NaN as this text under kind 'float' (SQLite would make it NULL).
constexpr std::string_view kNanText = "NaN";

// FNV-1a, 64 bits: any change of a single byte changes the sum, whatever the byte's place.
class Fnv {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ULL;
        }
    }
    void add_sized(std::string_view text) {
        const std::uint64_t size = text.size();
        add(&size, sizeof size);
        add(text.data(), text.size());
    }
    std::int64_t value() const { return std::bit_cast<std::int64_t>(hash_); }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

bool table_exists(SqliteDatabase& database, std::string_view name) {
    SqliteStatement exists =
        database.prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    exists.bind(1, name);
    return exists.step() && exists.column_int(0) > 0;
}

[[noreturn]] void corrupt(const std::string& why) {
    throw SqliteError(SQLITE_CORRUPT, "checksum check: " + why);
}

// The row's value when it holds one of its kind; else nothing.
std::optional<StoredValue> decode(const SqliteStatement& row) {
    using Column = SqliteStatement::ColumnType;
    const std::string kind = row.column_text(1);
    const Column type = row.column_type(2);
    if (kind == "int" && type == Column::Integer) {
        const std::int64_t value = row.column_int(2);
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
            return StoredValue(static_cast<std::int32_t>(value));
    } else if (kind == "float" && type == Column::Real) {
        // Stored from a float: a double that a float does not hold exactly was not written by the game.
        const double stored = row.column_double(2);
        const auto value = static_cast<float>(stored);
        if (static_cast<double>(value) == stored || std::isnan(stored)) return StoredValue(value);
    } else if (kind == "float" && type == Column::Text && row.column_text(2) == kNanText) {
        return StoredValue(std::numeric_limits<float>::quiet_NaN());
    } else if (kind == "text" && type == Column::Text) {
        return StoredValue(row.column_text(2));
    }
    return std::nullopt;
}

// FNV-1a over the key, its kind and its value; every NaN is kept as one text, so every NaN sums alike.
Fnv value_sum(std::string_view key, const StoredValue& value) {
    Fnv sum;
    sum.add_sized(key);
    const auto kind = static_cast<unsigned char>(value.index());
    sum.add(&kind, 1);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sum.add(i, sizeof *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        const std::uint32_t bits = std::isnan(*f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(*f);
        sum.add(&bits, sizeof bits);
    } else {
        sum.add_sized(std::get<std::string>(value));
    }
    return sum;
}

bool has_column(SqliteDatabase& database, std::string_view table, std::string_view column) {
    SqliteStatement found = database.prepare("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
    found.bind(1, table).bind(2, column);
    return found.step() && found.column_int(0) > 0;
}

// An older game's profile: the sums in profile_sums (when it kept any), the stamp in profile_stamp.
void read_separate(SqliteDatabase& database, ProfileRows& rows) {
    std::unordered_map<std::string, std::int64_t> sums;
    if (table_exists(database, "profile_sums")) {
        SqliteStatement select = database.prepare("SELECT key, sum FROM profile_sums");
        while (select.step()) {
            if (select.column_type(1) != SqliteStatement::ColumnType::Integer)
                corrupt("the checksum of \"" + select.column_text(0) + "\" is not a number");
            sums.emplace(select.column_text(0), select.column_int(1));
        }
        if (table_exists(database, "profile_stamp")) {
            SqliteStatement stamp = database.prepare("SELECT commits FROM profile_stamp WHERE id = 1");
            if (stamp.step()) rows.stamp = stamp.column_int(0);
        }
    }
    SqliteStatement select = database.prepare("SELECT key, kind, value FROM profile");
    while (select.step()) {
        std::string key = select.column_text(0);
        std::optional<StoredValue> value = decode(select);
        const auto sum = sums.find(key);
        if (sum == sums.end()) {
            if (!value) {
                rows.skipped.push_back(std::move(key));
                continue;
            }
            rows.unsealed.push_back(key);
        } else {
            // The game only ever writes a value of its kind, with its sum in the same transaction.
            if (!value || separate_row_sum(key, *value) != sum->second)
                corrupt("the value of \"" + key + "\" does not match its checksum");
            sums.erase(sum);
        }
        rows.values.emplace_back(std::move(key), std::move(*value));
    }
    if (!sums.empty()) corrupt("the key \"" + sums.begin()->first + "\" has gone from the profile table");
}

// The profile as this game keeps it: each row with its sum and stamp, the count in profile_keys.
void read_in_row(SqliteDatabase& database, ProfileRows& rows) {
    using Column = SqliteStatement::ColumnType;
    std::int64_t sealed = 0;
    SqliteStatement select = database.prepare("SELECT key, kind, value, sum, stamp FROM profile");
    while (select.step()) {
        std::string key = select.column_text(0);
        std::optional<StoredValue> value = decode(select);
        if (select.column_type(3) == Column::Null) { // typed in by hand
            if (!value) {
                rows.skipped.push_back(std::move(key));
                continue;
            }
            rows.unsealed.push_back(key);
        } else {
            // The game only ever writes a value of its kind, with its sum and stamp in the same row.
            if (select.column_type(3) != Column::Integer || select.column_type(4) != Column::Integer)
                corrupt("the checksum or stamp of \"" + key + "\" is not a number");
            const std::int64_t stamp = select.column_int(4);
            if (!value || profile_row_sum(key, *value, stamp) != select.column_int(3))
                corrupt("the value of \"" + key + "\" does not match its checksum");
            rows.stamp = std::max(rows.stamp, stamp);
            ++sealed;
        }
        rows.values.emplace_back(std::move(key), std::move(*value));
    }
    std::int64_t counted = 0;
    rows.key_count = table_exists(database, "profile_keys");
    if (rows.key_count) {
        SqliteStatement count = database.prepare("SELECT sealed FROM profile_keys WHERE id = 1");
        if (count.step()) {
            if (count.column_type(0) != Column::Integer) corrupt("the count of checked keys is not a number");
            counted = count.column_int(0);
        }
    }
    // Keys are never removed: fewer checked rows than counted means one was deleted.
    if (sealed < counted)
        corrupt(std::to_string(counted - sealed) + " checked key(s) have gone from the profile table");
    if (sealed > counted)
        corrupt("more checked keys (" + std::to_string(sealed) + ") than counted (" +
                std::to_string(counted) + ")");
}

} // namespace

std::int64_t separate_row_sum(std::string_view key, const StoredValue& value) {
    return value_sum(key, value).value();
}

std::int64_t profile_row_sum(std::string_view key, const StoredValue& value, std::int64_t stamp) {
    Fnv sum = value_sum(key, value);
    sum.add(&stamp, sizeof stamp);
    return sum.value();
}

ProfileRows read_profile_rows(SqliteDatabase& database) {
    ProfileRows rows;
    if (!table_exists(database, "profile")) return rows;
    if (has_column(database, "profile", "sum")) {
        rows.layout = ProfileLayout::InRow;
        read_in_row(database, rows);
    } else {
        rows.layout = ProfileLayout::Separate;
        read_separate(database, rows);
    }
    return rows;
}

std::string_view profile_schema() {
    return kSchema;
}
std::string_view profile_keys_schema() {
    return kKeysSchema;
}
std::string_view separate_profile_schema() {
    return kSeparateSchema;
}
std::string_view profile_upsert() {
    return kUpsert;
}
std::string_view profile_update() {
    return kUpdate;
}
std::string_view profile_keys_upsert() {
    return kKeysUpsert;
}
std::string_view profile_sums_schema() {
    return kSumsSchema;
}
std::string_view profile_stamp_schema() {
    return kStampSchema;
}
} // namespace yearling
