/*
 * Converts progression statuses to and from text and keeps events in memory. Parsing compares
 * against to_text, so each spelling is written once, but a new status must also join the list it
 * loops over.
 */
#include "platform/services/analytics.hpp"

#include <stdexcept>
#include <string>

namespace yearling {

std::string_view to_text(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached when a cast produced a number outside the enumerators.
    throw std::invalid_argument("unknown progression status " + std::to_string(static_cast<int>(status)));
}

std::optional<ProgressionStatus> progression_status_from_text(std::string_view text) {
    for (const ProgressionStatus status :
         {ProgressionStatus::Start, ProgressionStatus::Complete, ProgressionStatus::Fail}) {
        if (to_text(status) == text) return status;
    }
    return std::nullopt;
}

void MemoryAnalytics::progression(ProgressionStatus status, std::string_view text) {
    // Copies the text, since a view may not outlast the call.
    if (enabled_) events_.push_back({status, std::string(text)});
}

} // namespace yearling
