#pragma once
// Analytics: progression events (a level started, completed, failed). An event carries only its status and
// the text the game gives it: never a name or anything else about the player.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yearling {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view to_text(ProgressionStatus status); // "Start", "Complete", "Fail"; throws on a bad value
std::optional<ProgressionStatus> progression_status_from_text(std::string_view text); // exact names only

struct AnalyticsEvent {
    ProgressionStatus status;
    std::string text;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void initialise() = 0;                                                 // once, at start
    virtual void progression(ProgressionStatus status, std::string_view text) = 0; // sends one event
    virtual std::vector<AnalyticsEvent> sent() const = 0;                          // this run's, in order
};

// The client of tests and of runs without a profile: keeps this run's events in memory.
class MemoryAnalytics : public AnalyticsClient {
public:
    explicit MemoryAnalytics(bool enabled = true) : enabled_(enabled) {}        // off: nothing is kept
    void initialise() override { initialised_ = true; }                         // only noted
    void progression(ProgressionStatus status, std::string_view text) override; // kept when enabled
    std::vector<AnalyticsEvent> sent() const override { return events_; }       // this run's, in order
    bool initialised() const { return initialised_; }                           // initialise() was called

private:
    bool enabled_;
    bool initialised_ = false;
    std::vector<AnalyticsEvent> events_;
};

} // namespace yearling
