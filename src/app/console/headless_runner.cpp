#include "app/console/headless_runner.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "app/console/console.hpp"

namespace yearling {

int run_console(Console& console, std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (auto reply = console.execute(line)) {
            // Flushed per line: a program on the other end of a pipe reads the answer before it writes on.
            out << *reply << '\n' << std::flush;
        }
    }
    return console.any_failed() ? 1 : 0;
}

} // namespace yearling
