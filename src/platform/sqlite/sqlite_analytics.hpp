#pragma once
// SqliteAnalytics: queues progression events in the profile's database (table analytics_events), in the
// order sent. Each event is written at once, in its own small transaction; one that cannot be written (a
// full disk) waits in memory and goes out, still in order, with the next event or flush().
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/analytics.hpp"

namespace yearling {

class SqliteDatabase;

class SqliteAnalytics : public AnalyticsClient {
public:
    // Rows kept in analytics_events: past it, the oldest are trimmed as new ones go in, so that a profile
    // played for years (or a script that sends without end) does not grow without bound.
    static constexpr std::int64_t kDefaultCap = 10000;

    // database: the profile's connection, which must outlive this. enabled false (the player's setting):
    // nothing is queued, nothing is written, sent() stays empty.
    SqliteAnalytics(SqliteDatabase& database, bool enabled, std::int64_t cap = kDefaultCap);

    void initialise() override;                                                 // creates the table
    void progression(ProgressionStatus status, std::string_view text) override; // kept, written at once
    std::vector<AnalyticsEvent> sent() const override { return sent_; }         // this run's, in order
    bool flush();                                                               // true: nothing waits
    std::size_t unwritten() const { return waiting_.size(); }                   // events still waiting

    // Every event queued in the database, by any run, oldest first: one JSON object a line,
    // {"id":1,"status":"Start","text":"...","sent_at":"2024-05-01T12:34:56.789Z"}. Throws SqliteError.
    static std::string export_json_lines(SqliteDatabase& database);

private:
    struct Waiting {
        ProgressionStatus status;
        std::string text;
        std::string sent_at;
    };

    SqliteDatabase& database_;
    bool enabled_;
    std::int64_t cap_;
    bool table_ready_ = false;
    std::vector<AnalyticsEvent> sent_;
    std::vector<Waiting> waiting_;
};

} // namespace yearling
