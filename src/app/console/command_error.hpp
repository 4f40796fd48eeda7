#pragma once
// CommandError: a console line that cannot be carried out; its text becomes the `error: ...` reply.
#include <stdexcept>
#include <string>

namespace yearling {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& reason) : std::runtime_error(reason) {}
    static CommandError usage() { return CommandError(); } // wrong arguments: the reply is the usage line
    bool is_usage() const { return is_usage_; }

private:
    CommandError() : std::runtime_error("wrong arguments"), is_usage_(true) {}
    bool is_usage_ = false;
};

} // namespace yearling
