/*
 * Logs more events than the table's cap through SqliteAnalytics and then reads analytics_events
 * with plain SQL, checking that the newest rows are the ones left, both within one run and when a
 * second SqliteAnalytics goes on with the same table.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/sqlite/sqlite_analytics.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

TEST(SqliteAnalyticsCap, KeepsOnlyTheNewestRowsPastTheCap) {
    testing::TempFolder folder;
    auto store = testing::open_store(folder.path());
    ASSERT_NE(store, nullptr);
    {
        SqliteAnalytics analytics(store->database(), true, 5);
        analytics.initialise();
        // Twelve events against a cap of 5 leave ids in the order written, so the survivors are
        // levels 8 to 12.
        for (int i = 1; i <= 12; ++i)
            analytics.progression(ProgressionStatus::Start, "Start Level " + std::to_string(i));
        EXPECT_EQ(analytics.sent().size(), 12u) << "this run's list is not the table";
    }
    EXPECT_EQ(store->database().query_text("SELECT count(*) FROM analytics_events"), "5");
    EXPECT_EQ(store->database().query_text("SELECT group_concat(text, ',') FROM "
                                           "(SELECT text FROM analytics_events ORDER BY id)"),
              "Start Level 8,Start Level 9,Start Level 10,Start Level 11,Start Level 12");
    // A later run with the same cap goes on from there, oldest out first.
    SqliteAnalytics later(store->database(), true, 5);
    // The table already holds 5 rows, so this sixth pushes out Start Level 8 and the lowest id now
    // belongs to Start Level 9.
    later.progression(ProgressionStatus::Complete, "Complete Level 12");
    EXPECT_EQ(store->database().query_text("SELECT min(text) || '|' || count(*) FROM analytics_events "
                                           "WHERE id = (SELECT min(id) FROM analytics_events)"),
              "Start Level 9|1");
    EXPECT_EQ(store->database().query_text("SELECT count(*) FROM analytics_events"), "5");
}

} // namespace
} // namespace yearling
