// What a power cut may take: commits wait at most a period for their sync, and a commit of a sync key
// (coins, diamonds, a purchase) is synced at once.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using namespace std::chrono_literals;

TEST(SqliteProfileSync, SyncsOncePerPeriodAndAtOnceForSyncKeys) {
    testing::TempFolder folder;
    auto store = testing::open_store(folder.path());
    ASSERT_NE(store, nullptr);
    SqliteProfileStore::Clock::time_point now{};
    store->set_clock([&] { return now; });
    store->set_sync_policy([](std::string_view key) { return key == "Cash"; }, 1s);
    const auto base = store->sync_count();

    // A minute of frames at 60 a second, each writing the distance run: one sync a second.
    for (int frame = 1; frame <= 3600; ++frame) {
        now += std::chrono::microseconds(16667);
        store->set_float("Distance2", static_cast<float>(frame));
        store->commit();
    }
    EXPECT_GE(store->sync_count() - base, 59u);
    EXPECT_LE(store->sync_count() - base, 61u);

    const auto before_cash = store->sync_count();
    now += 1ms;
    store->set_int("Cash", 100);
    store->commit();
    EXPECT_EQ(store->sync_count(), before_cash + 1) << "a coin change is synced in its own frame";

    // Nothing unsynced: idle frames do not sync.
    const auto idle = store->sync_count();
    for (int frame = 0; frame < 600; ++frame) {
        now += 16ms;
        store->commit();
    }
    EXPECT_EQ(store->sync_count(), idle);

    // One last commit and then idle frames: its sync comes a period later, not never.
    store->set_float("Distance2", -1.0f);
    store->commit();
    now += 500ms;
    store->commit();
    EXPECT_EQ(store->sync_count(), idle);
    now += 600ms;
    store->commit();
    EXPECT_EQ(store->sync_count(), idle + 1);
}

} // namespace
} // namespace yearling
