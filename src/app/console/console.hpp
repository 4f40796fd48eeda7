#pragma once
// Console: carries out command lines against the running game. Each line that is not blank or a comment
// gets exactly one reply line: a JSON value, "ok", or "error: <reason>"; a failed line never stops the run.
#include <optional>
#include <string>
#include <string_view>

#include "app/console/command_table.hpp"
#include "app/console/console_context.hpp"

namespace yearling {

class Console {
public:
    explicit Console(ConsoleContext context); // with every command of this layer

    std::optional<std::string> execute(std::string_view line); // nullopt for a blank or comment line
    bool any_failed() const { return any_failed_; }            // some line answered with an error
    CommandTable& commands() { return commands_; }             // front ends add their own
    ConsoleContext& context() { return context_; }

private:
    std::string run(std::string_view line); // the reply; throws on a failed command

    ConsoleContext context_;
    CommandTable commands_;
    bool any_failed_ = false;
};

} // namespace yearling
