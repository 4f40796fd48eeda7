#include "app/console/headless_runner.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "app/console/console.hpp"
#include "app/console/stop_signal.hpp"

namespace yearling {

int run_console(Console& console, std::istream& in, std::ostream& out) {
    std::string line;
    // A stop signal ends the read (or the command) that runs; the caller saves.
    while (!stop_requested() && std::getline(in, line)) {
        if (auto reply = console.execute(line)) {
            // Flushed per line: a program on the other end of a pipe reads the answer before it writes on.
            out << *reply << '\n' << std::flush;
        }
    }
    return console.any_failed() ? 1 : 0;
}

} // namespace yearling
