#pragma once
// The command line of `yearling`: --headless [--script FILE] [--profile DIR] [--fps N] [--content DIR]
// [--settings FILE] [--screenshot-after FRAMES FILE].
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <variant>

namespace yearling {

// Exit status of a run that could not start (bad command line, unreadable content or script); a run that
// started exits 1 when a console command failed, 0 otherwise.
constexpr int kExitCannotStart = 2;
constexpr int kExitNotSaved = 3; // the last save at exit failed (a full disk, a read-only file)

struct LaunchOptions {
    bool headless = false;
    std::optional<std::filesystem::path> script;  // console lines from this file instead of stdin
    std::optional<std::filesystem::path> profile; // the profile's folder; none: the user's data folder
    int fps = 60;
    std::filesystem::path content_dir;
    std::optional<std::filesystem::path> settings; // none: the user's settings file, if there is one
    int screenshot_frames = 0;                     // window only: save frame FRAMES as a PNG, then exit
    std::optional<std::filesystem::path> screenshot_file;
};

// The options, or the exit status after help (0) or a bad command line (kExitCannotStart, message on err).
std::variant<LaunchOptions, int> parse_launch_options(int argc, const char* const* argv,
                                                      const std::filesystem::path& default_content,
                                                      std::ostream& out, std::ostream& err);

} // namespace yearling
