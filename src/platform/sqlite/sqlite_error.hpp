#pragma once
// An SQLite call that failed: the extended result code and SQLite's own message, with what we were doing.
#include <stdexcept>
#include <string>

namespace yearling {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const noexcept { return code_; }                // extended result code (SQLITE_CORRUPT, ...)
    int primary_code() const noexcept { return code_ & 0xff; } // the code without its extended bits

private:
    int code_;
};

} // namespace yearling
