// yearling: the command-line entry point. It opens the game's window; headless, it runs the console on a
// script or standard input.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <variant>

#include "app/console/console.hpp"
#include "app/console/game_runtime.hpp"
#include "app/console/headless_runner.hpp"
#include "app/console/launch_options.hpp"
#include "app/console/stop_signal.hpp"
#include "app/window/window_error.hpp"
#include "app/window/window_runner.hpp"
#include "platform/core/log.hpp"
#include "platform/services/audio_output.hpp"
#include "platform/services/settings.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "platform/sqlite/sqlite_profile_store.hpp"

namespace {

std::optional<std::filesystem::path> settings_file(const yearling::LaunchOptions& options) {
    return options.settings ? options.settings : yearling::settings_path_from_environment();
}

yearling::Settings read_settings(const std::optional<std::filesystem::path>& path) {
    yearling::Log log;
    log.set_echo(true); // a bad settings file is told on stderr: the game's log does not exist yet
    return path ? yearling::load_settings(*path, log) : yearling::Settings{};
}

bool has_display() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int run(const yearling::LaunchOptions& options) {
    if (!options.headless && !has_display()) {
        std::cerr << "yearling: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset); run `yearling --headless` for the console\n";
        return yearling::kExitCannotStart;
    }
    std::ifstream script;
    if (options.script && options.headless) {
        script.open(*options.script);
        if (!script) {
            std::cerr << "yearling: cannot read " << options.script->string() << '\n';
            return yearling::kExitCannotStart;
        }
    }
    yearling::ProfileOpenResult opened = yearling::open_profile_store({options.profile, {}});
    if (opened.status != yearling::ProfileOpenResult::Status::Opened) {
        std::cerr << "yearling: " << opened.message << '\n';
        return opened.exit_status();
    }
    const auto settings_path = settings_file(options);
    yearling::RuntimeOptions runtime_options{
        options.content_dir,
        static_cast<double>(options.fps),
        read_settings(settings_path),
        !options.headless,
        [](const std::string& notice) { std::cerr << "yearling: " << notice << '\n'; },
        settings_path};
    // The window's sound device closes with the window; the engine plays on through this one after it.
    yearling::SilentAudio after_window;
    yearling::GameRuntime runtime(std::move(runtime_options), std::move(opened.store));
    yearling::install_stop_signals();
    int status = 0;
    if (!options.headless) {
        try {
            // The window starts the game itself, once its sound device is plugged in.
            status = yearling::run_window(
                runtime, {options.script, options.screenshot_frames, options.screenshot_file}, after_window,
                std::cout, std::cerr);
        } catch (const yearling::WindowError& e) {
            std::cerr << "yearling: " << e.what() << "; run `yearling --headless` for the console\n";
            return yearling::kExitCannotStart;
        }
    } else {
        if (!runtime.start()) std::cerr << "yearling: the first scene did not load; `log` tells why\n";
        yearling::Console console(runtime.console_context());
        status = yearling::run_console(
            console, options.script ? static_cast<std::istream&>(script) : std::cin, std::cout);
    }
    if (yearling::stop_requested()) status = 128 + yearling::stop_signal_number();
    // The last save tells the truth: progress that did not reach the disk is said, and the exit fails.
    if (const std::string why = runtime.finish(); !why.empty()) {
        std::cerr << "yearling: your latest progress could not be saved: " << why << '\n';
        return yearling::kExitNotSaved;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = yearling::parse_launch_options(argc, argv, YEARLING_CONTENT_DIR, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    try {
        return run(std::get<yearling::LaunchOptions>(parsed));
    } catch (const std::exception& e) {
        std::cerr << "yearling: " << e.what() << '\n';
        return yearling::kExitCannotStart;
    }
}
