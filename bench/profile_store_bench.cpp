// The profile store against SQLite used directly. A write goes to the in-memory map and marks its key,
// against a write-through upsert per write (goal: <= 50 ns, >= 300x faster). The end-of-frame commit of
// N dirty keys, against a bare transaction of the same N rows with prepared statements (goal: <= 1.2x).
// Both sides use the same disk, WAL journal and synchronous=NORMAL. The store's rows also carry each key's
// checksum and the commit's stamp; the bare table is the plain key, kind and value. BM_ProfileFrameSynced
// prices what bounding a power cut costs a frame at 60 frames a second: a WAL sync once a second (periodic),
// or every frame (a frame that changes coins each time, the worst case).
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/sqlite/profile_open.hpp"
#include "platform/sqlite/sqlite_database.hpp"

namespace yearling {
namespace {

enum class Kind { Int, Float, Text };

constexpr std::size_t kKeys = 64;

// A fresh folder on the temp disk, removed after.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yearling-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> make_keys() {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < kKeys; ++i)
        keys.push_back("Horse" + std::to_string(i) + "Level");
    return keys;
}

// Eight short texts, so that a key's text changes from one round over the keys to the next.
std::vector<std::string> make_texts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back("Star " + std::to_string(i));
    return texts;
}

std::unique_ptr<SqliteProfileStore> open_store(const std::filesystem::path& folder) {
    ProfileOpenResult opened = open_profile_store({folder, {}});
    if (!opened.store) throw std::runtime_error(opened.message);
    return std::move(opened.store);
}

// The profile table of key, kind and value with its upsert, as SQLite would be used without the store.
constexpr std::string_view kBareSchema =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'text'), "
    "value NOT NULL) WITHOUT ROWID";
constexpr std::string_view kBareUpsert =
    "INSERT INTO profile (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A database set up as the store sets up its own: the same journal and sync settings.
struct BareDatabase {
    explicit BareDatabase(const std::filesystem::path& folder)
        : db(SqliteDatabase::open(folder / "bare.sqlite", SqliteDatabase::Mode::ReadWriteCreate)) {
        db.query_text("PRAGMA journal_mode = WAL");
        db.exec("PRAGMA synchronous = NORMAL");
        db.exec(kBareSchema);
        upsert = db.prepare(kBareUpsert);
        begin = db.prepare("BEGIN IMMEDIATE");
        commit = db.prepare("COMMIT");
    }
    void write(const std::string& key, Kind kind, std::int64_t i, const std::string& text) {
        upsert.reset();
        upsert.bind(1, key);
        switch (kind) {
        case Kind::Int:
            upsert.bind(2, std::string_view("int")).bind(3, i);
            break;
        case Kind::Float:
            upsert.bind(2, std::string_view("float")).bind(3, static_cast<double>(static_cast<float>(i)));
            break;
        case Kind::Text:
            upsert.bind(2, std::string_view("text")).bind(3, text);
            break;
        }
        upsert.step();
    }
    static void run(SqliteStatement& statement) {
        statement.reset();
        statement.step();
    }

    SqliteDatabase db;
    SqliteStatement upsert, begin, commit;
};

void write(ProfileStore& store, const std::string& key, Kind kind, std::int64_t i, const std::string& text) {
    switch (kind) {
    case Kind::Int:
        store.set_int(key, static_cast<std::int32_t>(i));
        break;
    case Kind::Float:
        store.set_float(key, static_cast<float>(i));
        break;
    case Kind::Text:
        store.set_text(key, text);
        break;
    }
}

void BM_ProfileWrite(benchmark::State& state, Kind kind) {
    BenchFolder folder;
    auto store = open_store(folder.path());
    const auto keys = make_keys();
    const auto texts = make_texts();
    std::int64_t i = 0;
    for (auto _ : state) {
        write(*store, keys[i % kKeys], kind, i, texts[(i / kKeys) % texts.size()]);
        ++i;
    }
    benchmark::DoNotOptimize(store->dirty_count());
    state.SetItemsProcessed(state.iterations());
}

void BM_BareUpsert(benchmark::State& state, Kind kind) {
    BenchFolder folder;
    BareDatabase bare(folder.path());
    const auto keys = make_keys();
    const auto texts = make_texts();
    std::int64_t i = 0;
    for (auto _ : state) { // each upsert is its own transaction, as a write-through store would do
        bare.write(keys[i % kKeys], kind, i, texts[(i / kKeys) % texts.size()]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// One frame's keys, of every kind: what the game dirties between two commits.
Kind kind_of(std::size_t k) {
    return static_cast<Kind>(k % 3);
}

void BM_ProfileCommit(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchFolder folder;
    auto store = open_store(folder.path());
    store->set_sync_policy({}, std::chrono::hours(1)); // the commit alone, no sync
    const auto keys = make_keys();
    const auto texts = make_texts();
    std::int64_t frame = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < count; ++k)
            write(*store, keys[k], kind_of(k), frame, texts[frame % 8]);
        store->commit();
        ++frame;
    }
    if (store->saving_failed()) state.SkipWithError("a commit failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

enum class Sync { None, Periodic, EveryFrame };

void BM_ProfileFrameSynced(benchmark::State& state, Sync sync) {
    BenchFolder folder;
    auto store = open_store(folder.path());
    SqliteProfileStore::Clock::time_point now{};
    store->set_clock([&] { return now; }); // game time at 60 frames a second, whatever the run's pace
    if (sync == Sync::None) {
        store->set_sync_policy({}, std::chrono::hours(1)); // as before: no sync until a checkpoint
    } else {
        store->set_sync_policy([](std::string_view key) { return key == "Cash"; });
    }
    const auto keys = make_keys();
    const auto texts = make_texts();
    std::int64_t frame = 0;
    const auto first_sync = store->sync_count();
    for (auto _ : state) {
        now += std::chrono::microseconds(16667);
        write(*store, keys[0], Kind::Float, frame, texts[frame % 8]);
        if (sync == Sync::EveryFrame) store->set_int("Cash", static_cast<std::int32_t>(frame));
        store->commit();
        ++frame;
    }
    if (store->saving_failed()) state.SkipWithError("a commit failed");
    state.counters["syncs_per_frame"] =
        static_cast<double>(store->sync_count() - first_sync) / static_cast<double>(state.iterations());
}

void BM_BareTransaction(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchFolder folder;
    BareDatabase bare(folder.path());
    const auto keys = make_keys();
    const auto texts = make_texts();
    std::int64_t frame = 0;
    for (auto _ : state) {
        BareDatabase::run(bare.begin);
        for (std::size_t k = 0; k < count; ++k)
            bare.write(keys[k], kind_of(k), frame, texts[frame % 8]);
        BareDatabase::run(bare.commit);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Wall time: a commit waits on the disk, which the process's CPU time does not count.
BENCHMARK_CAPTURE(BM_BareUpsert, int, Kind::Int)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareUpsert, float, Kind::Float)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareUpsert, text, Kind::Text)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProfileWrite, int, Kind::Int)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProfileWrite, float, Kind::Float)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProfileWrite, text, Kind::Text)->UseRealTime();
BENCHMARK(BM_BareTransaction)->Arg(2)->Arg(50)->UseRealTime();
BENCHMARK(BM_ProfileCommit)->Arg(2)->Arg(50)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProfileFrameSynced, none, Sync::None)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProfileFrameSynced, periodic, Sync::Periodic)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProfileFrameSynced, every_frame, Sync::EveryFrame)->UseRealTime();

} // namespace
} // namespace yearling

BENCHMARK_MAIN();
