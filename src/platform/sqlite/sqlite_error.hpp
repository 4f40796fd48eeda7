#pragma once
// An SQLite call that failed: the extended result code and SQLite's own message, with what we were doing.
#include <stdexcept>
#include <string>

namespace yearling {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message, int system_errno = 0)
        : std::runtime_error(message), code_(code), system_errno_(system_errno) {}
    int code() const noexcept { return code_; }                 // extended result code (SQLITE_CORRUPT, ...)
    int primary_code() const noexcept { return code_ & 0xff; }  // the code without its extended bits
    int system_errno() const noexcept { return system_errno_; } // the OS error behind an I/O error, or 0

private:
    int code_;
    int system_errno_;
};

} // namespace yearling
