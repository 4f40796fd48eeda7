#include "platform/sqlite/profile_rows.hpp"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {

namespace {

constexpr std::string_view kSumsSchema = "CREATE TABLE IF NOT EXISTS profile_sums ("
                                         "key TEXT PRIMARY KEY NOT NULL, "
                                         "sum INTEGER NOT NULL) WITHOUT ROWID";
constexpr std::string_view kStampSchema = "CREATE TABLE IF NOT EXISTS profile_stamp ("
                                          "id INTEGER PRIMARY KEY CHECK (id = 1), "
                                          "commits INTEGER NOT NULL)";
constexpr std::string_view kSumUpsert = "INSERT INTO profile_sums (key, sum) VALUES (?1, ?2) "
                                        "ON CONFLICT (key) DO UPDATE SET sum = excluded.sum";
constexpr std::string_view kStampUpsert = "INSERT INTO profile_stamp (id, commits) VALUES (1, ?1) "
                                          "ON CONFLICT (id) DO UPDATE SET commits = excluded.commits";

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

} // namespace

std::int64_t profile_row_sum(std::string_view key, const StoredValue& value) {
    Fnv sum;
    sum.add_sized(key);
    const auto kind = static_cast<unsigned char>(value.index());
    sum.add(&kind, 1);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sum.add(i, sizeof *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // Every NaN is kept as one text, so every NaN sums alike.
        const std::uint32_t bits = std::isnan(*f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(*f);
        sum.add(&bits, sizeof bits);
    } else {
        sum.add_sized(std::get<std::string>(value));
    }
    return sum.value();
}

ProfileRows read_profile_rows(SqliteDatabase& database) {
    ProfileRows rows;
    if (!table_exists(database, "profile")) return rows;
    rows.sealed = table_exists(database, "profile_sums");
    std::unordered_map<std::string, std::int64_t> sums;
    if (rows.sealed) {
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
            if (!value || profile_row_sum(key, *value) != sum->second)
                corrupt("the value of \"" + key + "\" does not match its checksum");
            sums.erase(sum);
        }
        rows.values.emplace_back(std::move(key), std::move(*value));
    }
    if (!sums.empty()) corrupt("the key \"" + sums.begin()->first + "\" has gone from the profile table");
    return rows;
}

std::string_view profile_sums_schema() {
    return kSumsSchema;
}
std::string_view profile_stamp_schema() {
    return kStampSchema;
}
std::string_view profile_sum_upsert() {
    return kSumUpsert;
}
std::string_view profile_stamp_upsert() {
    return kStampUpsert;
}

} // namespace yearling
