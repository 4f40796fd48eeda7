#pragma once
// Drives a console from a stream of lines, one reply flushed per line before the next is read.
#include <iosfwd>

namespace yearling {

class Console;

int run_console(Console& console, std::istream& in, std::ostream& out); // exit status: 1 if a line failed

} // namespace yearling
