#pragma once
// CommandError: a console line that cannot be carried out; its text becomes the `error: ...` reply.
#include <stdexcept>
#include <string>

namespace yearling {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments do not match the command's usage line; the console answers with that line.
class UsageError : public CommandError {
public:
    UsageError() : CommandError("wrong arguments") {}
};

} // namespace yearling
