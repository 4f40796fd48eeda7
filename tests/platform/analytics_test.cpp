/*
 * Checks that player progression events are kept in order, survive in a SQLite file and come out
 * as JSON lines. Text conversions for statuses and UTC stamps come first, then the in-memory
 * client, then the SQLite one. The client tests push events through the shared client interface
 * and compare what the client reports as sent. The SQLite tests also export the table and parse it
 * back, so a fault in writing, ordering or escaping shows up in the parsed rows.
 */
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/analytics.hpp"
#include "platform/sqlite/sqlite_analytics.hpp"
#include "platform/sqlite/utc_stamp.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

using testing::open_store;
using testing::TempFolder;

// The run the client tests replay. Level 3 is failed, started again and completed, so its text
// repeats with three different statuses and a mix-up of order or status shows.
const std::vector<AnalyticsEvent> kRun = {
    {ProgressionStatus::Start, "MainMenu Screen 1"},
    {ProgressionStatus::Fail, "Level 3"},
    {ProgressionStatus::Start, "Level 3"},
    {ProgressionStatus::Complete, "Level 3"},
};

// Takes the base interface, so the memory and SQLite clients are driven by exactly the same calls.
void send(AnalyticsClient& client, const std::vector<AnalyticsEvent>& events) {
    for (const AnalyticsEvent& e : events)
        client.progression(e.status, e.text);
}

// Every line of an export, parsed; a line that is not one JSON object fails the test.
std::vector<nlohmann::json> parse_lines(const std::string& lines) {
    std::vector<nlohmann::json> parsed;
    std::size_t start = 0;
    while (start < lines.size()) {
        const auto end = lines.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "the last line has no newline";
        // Without this break, end + 1 would wrap from npos to 0 and the loop would start again at
        // the first line for ever.
        if (end == std::string::npos) break;
        parsed.push_back(nlohmann::json::parse(lines.substr(start, end - start)));
        start = end + 1;
    }
    return parsed;
}

TEST(ProgressionStatus, NamesRoundTrip) {
    for (const auto status : {ProgressionStatus::Start, ProgressionStatus::Complete, ProgressionStatus::Fail})
        EXPECT_EQ(progression_status_from_text(to_text(status)), status);
    EXPECT_EQ(to_text(ProgressionStatus::Complete), "Complete");
    // Near misses: empty, wrong case, a longer word and a trailing space. The match is exact, with
    // nothing trimmed or folded.
    for (const char* bad : {"", "start", "Completed", "Fail "})
        EXPECT_EQ(progression_status_from_text(bad), std::nullopt) << bad;
    // 9 is none of the named statuses; it must throw rather than yield a text that could not be
    // read back.
    EXPECT_THROW(to_text(static_cast<ProgressionStatus>(9)), std::invalid_argument);
}

TEST(UtcStamp, WritesIsoTimeInUtc) {
    using namespace std::chrono;
    struct Case {
        system_clock::time_point when;
        const char* iso;
        const char* compact;
    };
    // The epoch, the last millisecond of a leap day, and a time whose 40 ms must be padded to
    // .040. The compact form drops the milliseconds without rounding: 23:59:59.999 stays 235959.
    const Case cases[] = {
        {sys_days{year{1970} / 1 / 1}, "1970-01-01T00:00:00.000Z", "19700101-000000"},
        {sys_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{59} + milliseconds{999},
         "2024-02-29T23:59:59.999Z", "20240229-235959"},
        {sys_days{year{2031} / 12 / 5} + hours{7} + milliseconds{40}, "2031-12-05T07:00:00.040Z",
         "20311205-070000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iso_utc_stamp(c.when), c.iso);
        EXPECT_EQ(compact_utc_stamp(c.when), c.compact);
    }
}

TEST(MemoryAnalytics, KeepsTheRunsEventsInOrderUnlessTurnedOff) {
    for (const bool enabled : {true, false}) {
        MemoryAnalytics analytics(enabled);
        analytics.initialise();
        send(analytics, kRun);
        EXPECT_EQ(analytics.sent(), enabled ? kRun : std::vector<AnalyticsEvent>{}) << enabled;
    }
}

TEST(SqliteAnalytics, QueuesEachEventAtOnceInOrderUnlessTurnedOff) {
    // Only the shape of the stamp is checked, since its value depends on when the test runs.
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "on" : "off");
        // Made inside the loop, so the turned-off pass starts with an empty store and cannot see
        // the rows of the pass before.
        TempFolder folder;
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        SqliteAnalytics analytics(store->database(), enabled);
        analytics.initialise();
        send(analytics, kRun);
        EXPECT_EQ(analytics.sent(), enabled ? kRun : std::vector<AnalyticsEvent>{});
        EXPECT_EQ(analytics.unwritten(), 0u);

        // Written at once: another connection sees the rows before any profile commit.
        auto reader = SqliteDatabase::open(folder / "profile.sqlite", SqliteDatabase::Mode::ReadOnly);
        const auto rows = parse_lines(SqliteAnalytics::export_json_lines(reader));
        // Must stop the test on a mismatch: the loop below uses the row number as an index into
        // kRun, and extra rows would read past its end.
        ASSERT_EQ(rows.size(), enabled ? kRun.size() : 0u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]["status"], to_text(kRun[i].status)) << i;
            EXPECT_EQ(rows[i]["text"], kRun[i].text) << i;
            EXPECT_TRUE(std::regex_match(rows[i]["sent_at"].get<std::string>(), iso)) << rows[i].dump();
            if (i > 0) {
                EXPECT_GT(rows[i]["id"], rows[i - 1]["id"]);
            }
            // Nothing but the event itself leaves the game.
            EXPECT_EQ(rows[i].size(), 4u) << rows[i].dump();
        }
    }
}

TEST(SqliteAnalytics, ExportsEveryRunsEventsAsJsonLines) {
    TempFolder folder;
    // The newline has to be escaped in the export, or parse_lines would cut the record in two. The
    // byte 0xff can never occur in valid UTF-8.
    const std::string awkward = "quote \" backslash \\ new\nline bad \xff byte";
    // Two runs on the same folder, with the store closed between them. The rows add up in the
    // file, 2 + 1 = 3, while sent() starts afresh with each client.
    for (const auto& run : {std::vector<AnalyticsEvent>{kRun[0], kRun[1]},
                            std::vector<AnalyticsEvent>{{ProgressionStatus::Complete, awkward}}}) {
        auto store = open_store(folder.path());
        ASSERT_NE(store, nullptr);
        SqliteAnalytics analytics(store->database(), true);
        analytics.initialise();
        send(analytics, run);
        EXPECT_EQ(analytics.sent(), run); // this run's only
    }
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    const auto rows = parse_lines(SqliteAnalytics::export_json_lines(store->database()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["text"], kRun[0].text);
    EXPECT_EQ(rows[1]["text"], kRun[1].text);
    EXPECT_EQ(rows[2]["status"], "Complete");
    // The invalid byte comes back as U+FFFD, which is the three bytes ef bf bd in UTF-8; the rest
    // of the text is unchanged.
    EXPECT_EQ(rows[2]["text"], "quote \" backslash \\ new\nline bad \xef\xbf\xbd byte");
}

TEST(SqliteAnalytics, AnEventThatCannotBeWrittenWaitsAndKeepsItsPlace) {
    TempFolder folder;
    auto store = open_store(folder.path());
    ASSERT_NE(store, nullptr);
    SqliteAnalytics analytics(store->database(), true);
    analytics.initialise();
    analytics.progression(ProgressionStatus::Start, "before");
    sqlite3* db = store->database().handle();
    // Caps strings and rows on this connection at 100 bytes, so the 500-character text below
    // cannot be stored. The call returns the previous limit, which is put back before the flush.
    const int old_limit = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100);
    analytics.progression(ProgressionStatus::Fail, std::string(500, 'l'));
    analytics.progression(ProgressionStatus::Start, "after");
    // "after" would fit under the limit, yet it waits too. Writing it ahead of the stuck event
    // would break the order checked at the end.
    EXPECT_EQ(analytics.unwritten(), 2u);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, old_limit);
    EXPECT_TRUE(analytics.flush());
    const auto rows = parse_lines(SqliteAnalytics::export_json_lines(store->database()));
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.push_back(row["text"]);
    EXPECT_THAT(texts, ::testing::ElementsAre("before", std::string(500, 'l'), "after"));
}

} // namespace
} // namespace yearling
