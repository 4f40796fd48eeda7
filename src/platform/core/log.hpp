#pragma once
// Diagnostic log: plain lines, one per call, no levels. Kept in a bounded ring that the console reads.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace yearling {

class Log {
public:
    explicit Log(std::size_t capacity = 4096);
    virtual ~Log() = default;

    void write(std::string_view line);          // appends one line (newlines inside are kept as is)
    std::vector<std::string> take_unread();     // lines written since the last take_unread, oldest first
    std::vector<std::string> lines() const;     // every line still in the ring, oldest first
    bool contains(std::string_view line) const; // an exact line is still in the ring
    void set_echo(bool echo) { echo_ = echo; }  // also print each line to stderr

private:
    std::size_t capacity_;
    std::deque<std::string> ring_;
    std::size_t unread_ = 0; // how many of the newest ring entries were not taken yet
    bool echo_ = false;
};

} // namespace yearling
