#include "platform/sqlite/sqlite_profile_store.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/sqlite/sqlite_transaction.hpp"

namespace yearling {

namespace {

// Not "kind IN (...)": SQLite builds a temporary index for an IN list each time a row is checked.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'text'), "
    "value NOT NULL) WITHOUT ROWID";

constexpr std::string_view kUpsert =
    "INSERT INTO profile (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// SQLite turns a NaN into NULL, which the table refuses; it is kept as this text under kind 'float'.
constexpr std::string_view kNanText = "NaN";

bool same_float(const StoredValue& stored, float value) {
    const float* old = std::get_if<float>(&stored);
    return old != nullptr && std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value);
}

} // namespace

SqliteProfileStore::SqliteProfileStore(SqliteDatabase database, ProfileLock& lock)
    : database_(std::move(database)) {
    using Column = SqliteStatement::ColumnType;
    database_.exec(kSchema);
    upsert_ = database_.prepare(kUpsert);
    SqliteStatement select = database_.prepare("SELECT key, kind, value FROM profile");
    std::vector<std::string> skipped;
    while (select.step()) {
        std::string key = select.column_text(0);
        const std::string kind = select.column_text(1);
        const Column type = select.column_type(2);
        if (kind == "int" && type == Column::Integer) {
            const std::int64_t value = select.column_int(2);
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                values_.insert_or_assign(std::move(key), static_cast<std::int32_t>(value));
                continue;
            }
        } else if (kind == "float" && type == Column::Real) {
            // Stored from a float, so the double converts back exactly.
            values_.insert_or_assign(std::move(key), static_cast<float>(select.column_double(2)));
            continue;
        } else if (kind == "float" && type == Column::Text && select.column_text(2) == kNanText) {
            values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (kind == "text" && type == Column::Text) {
            values_.insert_or_assign(std::move(key), select.column_text(2));
            continue;
        }
        skipped.push_back(std::move(key));
    }
    // WAL with synchronous=NORMAL: a commit is one append, no sync; a crash loses at most that commit.
    const std::string mode = database_.query_text("PRAGMA journal_mode = WAL");
    database_.exec("PRAGMA synchronous = NORMAL");
    if (mode != "wal")
        notices_.push_back({{}, "profile: the WAL journal is not available here (" + mode + ")"});
    for (const std::string& key : skipped)
        notices_.push_back({{}, "profile: key \"" + key + "\" does not hold a value of its kind; ignored"});
    lock_ = std::move(lock);
}

SqliteProfileStore::~SqliteProfileStore() {
    try {
        close();
    } catch (...) {
        // A destructor cannot report; close() already queued its notice for anyone still listening.
    }
}

std::string_view SqliteProfileStore::schema_sql() {
    return kSchema;
}

std::string_view SqliteProfileStore::upsert_sql() {
    return kUpsert;
}

void SqliteProfileStore::set_int(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
    } else {
        const auto* old = std::get_if<std::int32_t>(&found->second);
        if (old != nullptr && *old == value) return;
        found->second = value;
    }
    mark(*found);
}

void SqliteProfileStore::set_float(std::string_view key, float value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), value).first;
    } else {
        if (same_float(found->second, value)) return;
        found->second = value;
    }
    mark(*found);
}

void SqliteProfileStore::set_text(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::string(value)).first;
    } else if (auto* old = std::get_if<std::string>(&found->second)) {
        if (*old == value) return;
        old->assign(value); // reuses the old text's buffer
    } else {
        found->second.emplace<std::string>(value);
    }
    mark(*found);
}

void SqliteProfileStore::bind_value(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        upsert_.bind(2, std::string_view("int")).bind(3, std::int64_t{*i});
    } else if (const auto* f = std::get_if<float>(&value)) {
        upsert_.bind(2, std::string_view("float"));
        if (std::isnan(*f)) {
            upsert_.bind(3, kNanText);
        } else {
            upsert_.bind(3, static_cast<double>(*f));
        }
    } else {
        upsert_.bind(2, std::string_view("text")).bind(3, std::get<std::string>(value));
    }
}

void SqliteProfileStore::commit() {
    if (dirty_.empty() || closed_) return;
    try {
        SqliteTransaction transaction(database_);
        for (const Entry* entry : dirty_) {
            upsert_.reset();
            upsert_.bind(1, entry->first);
            bind_value(entry->second);
            upsert_.step();
        }
        upsert_.reset();
        transaction.commit();
    } catch (const SqliteError& error) {
        upsert_.reset();
        if (!failing_) {
            failing_ = true;
            notices_.push_back(
                {"Your progress cannot be saved right now (is the disk full?). The game goes on, "
                 "and saving is tried again every frame.",
                 "profile: cannot save " + std::to_string(dirty_.size()) + " key(s) to " +
                     database_.filename() + ": " + error.what()});
        }
        return;
    }
    dirty_.clear();
    if (failing_) {
        failing_ = false;
        notices_.push_back({"Your progress is being saved again.", "profile: saving works again"});
    }
}

bool SqliteProfileStore::close() {
    if (closed_) return !failing_ && dirty_.empty();
    commit();
    closed_ = true;
    const bool saved = dirty_.empty();
    upsert_ = SqliteStatement();
    database_.close();
    lock_.release();
    return saved;
}

void SqliteProfileStore::notify(ProfileNotice notice) {
    notices_.push_back(std::move(notice));
}

std::vector<ProfileNotice> SqliteProfileStore::take_notices() {
    return std::exchange(notices_, {});
}

} // namespace yearling
