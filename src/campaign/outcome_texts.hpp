#pragma once
// What the end-of-run dialogs say: why a run failed, and what the complete dialog's restart button will do.
#include <string_view>

namespace yearling {

enum class FailReason {
    Unknown,            // a failure with no cause recorded: the dialog keeps its own words
    HealthRanOut,       // a hit left too little health
    RivalFinishedFirst, // the race rival reached the finish first
};

std::string_view fail_reason_text(FailReason reason); // empty for Unknown

// Where restarting from the complete dialog leads.
enum class RestartGoesTo { SameLevel, NextLevel, CareScene };

// `played`: the level the run completed; `stored`: "CurrentLevel" after the completion; `total_levels`:
// "totalLevels" after it. Ten open levels or more send restart to the care scene.
RestartGoesTo restart_goes_to(int played, int stored, int total_levels, int level_count);
std::string_view restart_label(RestartGoesTo where); // "Replay", "Next", "Menu"

} // namespace yearling
