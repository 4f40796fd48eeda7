#pragma once
// Something about the profile the player should know (shown by the front end), with the line for the log.
#include <string>

namespace yearling {

struct ProfileNotice {
    std::string notice;   // for the player: plain words, no error codes
    std::string log_line; // for the diagnostic log: the file and SQLite's reason
};

} // namespace yearling
