// yearling: the command-line entry point. Headless, it runs the console on a script or standard input.
#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "app/console/console.hpp"
#include "app/console/game_runtime.hpp"
#include "app/console/headless_runner.hpp"
#include "app/console/launch_options.hpp"
#include "platform/profile_store.hpp"

namespace {

// Where the profile lives. Until the file-backed store is wired in, every run starts from an empty one.
std::unique_ptr<yearling::ProfileStore> open_profile_store(const yearling::LaunchOptions&) {
    return std::make_unique<yearling::MemoryProfileStore>();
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
    yearling::GameRuntime runtime(options.content_dir, open_profile_store(options), options.fps);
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
