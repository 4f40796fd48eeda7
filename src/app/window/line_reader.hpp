#pragma once
// LineReader: console lines from a file descriptor (standard input, a pipe or a script) without blocking
// the window's frames; the whole lines that have arrived are handed out, a partial one waits for its end.
#include <optional>
#include <string>

namespace yearling {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {} // not owned
    std::optional<std::string> next();       // a complete line, or nullopt when none is ready
    bool closed() const { return closed_ && pending_.empty(); } // end of input, everything handed out

private:
    void read_available();
    int fd_;
    std::string pending_;
    bool closed_ = false;
};

} // namespace yearling
