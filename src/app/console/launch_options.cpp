/*
 * Turns the command line into a LaunchOptions or an exit status, leaving to CLI11 the parsing and
 * the checks that concern one option alone. The headless flag and the frame rate are parsed
 * straight into the struct; paths go through local strings and are copied over once parsing has
 * succeeded. The rules for --screenshot-after come last, because one of them also depends on
 * --headless.
 */
#include "app/console/launch_options.hpp"

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

namespace yearling {

std::variant<LaunchOptions, int> parse_launch_options(int argc, const char* const* argv,
                                                      const std::filesystem::path& default_content,
                                                      std::ostream& out, std::ostream& err) {
    LaunchOptions options;
    std::string script;
    std::string profile;
    std::string content = default_content.string();
    std::string settings;

    CLI::App app("Yearling: raise a horse from a foal to a two-year-old.", "yearling");
    app.add_flag("--headless", options.headless, "Run without a window, driven by console commands");
    app.add_option("--script", script, "Read console commands from FILE instead of standard input")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--profile", profile, "Keep the profile in DIR")->option_text("DIR");
    // The engine caps a frame at 1/3 s, so fewer than 3 frames a second would slow game time down.
    app.add_option("--fps", options.fps, "Headless frames per second of game time (3 to 1000)")
        ->option_text("N")
        ->check(CLI::Range(3, 1000));
    app.add_option("--content", content, "Read scenes and prefabs from DIR")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--settings", settings, "Read the settings from FILE")->option_text("FILE");
    // CLI11 fills the pair from two arguments: `--screenshot-after 30 a.png` gives 30 and a.png.
    std::pair<int, std::string> screenshot;
    auto* shot = app.add_option("--screenshot-after", screenshot,
                                "Window only: save frame FRAMES (1 up) to FILE as a PNG, then exit")
                     ->option_text("FRAMES FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints it on out and returns 0.
        // The other CLI11 codes are folded into kExitCannotStart, so callers see one status for a
        // bad command line.
        return app.exit(e, out, err) == 0 ? 0 : kExitCannotStart;
    }
    // An option left out leaves its string empty, and the optional then stays unset.
    if (!script.empty()) options.script = script;
    if (!profile.empty()) options.profile = profile;
    options.content_dir = content;
    if (!settings.empty()) options.settings = settings;
    if (shot->count() > 0) {
        if (screenshot.first < 1 || screenshot.second.empty()) {
            err << "--screenshot-after: FRAMES must be 1 or more and FILE a file name\n";
            return kExitCannotStart;
        }
        if (options.headless) {
            err << "--screenshot-after: headless runs draw no frames; leave out --headless\n";
            return kExitCannotStart;
        }
        options.screenshot_frames = screenshot.first;
        options.screenshot_file = screenshot.second;
    }
    return options;
}

} // namespace yearling
