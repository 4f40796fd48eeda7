// yearling: the command-line entry point. Headless, it runs the console on a script or standard input.
#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "app/console/console.hpp"
#include "app/console/game_runtime.hpp"
#include "app/console/headless_runner.hpp"
#include "app/console/launch_options.hpp"
#include "platform/log.hpp"
#include "platform/settings.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "platform/sqlite/sqlite_profile_store.hpp"

namespace {

yearling::Settings read_settings(const yearling::LaunchOptions& options) {
    yearling::Log log;
    log.set_echo(true); // a bad settings file is told on stderr: the game's log does not exist yet
    const auto path = options.settings ? options.settings : yearling::settings_path_from_environment();
    return path ? yearling::load_settings(*path, log) : yearling::Settings{};
}

int run(const yearling::LaunchOptions& options) {
    if (!options.headless)
        std::cerr
            << "yearling: the window front end is not built yet; running the headless console instead\n";
    std::ifstream script;
    if (options.script) {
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
    yearling::RuntimeOptions runtime_options{
        options.content_dir, static_cast<double>(options.fps), read_settings(options), !options.headless,
        [](const std::string& notice) { std::cerr << "yearling: " << notice << '\n'; }};
    yearling::GameRuntime runtime(std::move(runtime_options), std::move(opened.store));
    if (!runtime.start()) std::cerr << "yearling: the first scene did not load; `log` tells why\n";
    yearling::Console console(runtime.console_context());
    return yearling::run_console(console, options.script ? static_cast<std::istream&>(script) : std::cin,
                                 std::cout);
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
