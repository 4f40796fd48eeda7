#include "app/console/console.hpp"

#include <exception>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"

namespace yearling {

namespace {

// A reply is one line, whatever an exception's text holds.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

Console::Console(ConsoleContext context) : context_(std::move(context)) {
    add_scene_commands(commands_);
    add_field_commands(commands_);
    add_service_commands(commands_);
    add_device_commands(commands_);
    add_ads_commands(commands_);
}

std::optional<std::string> Console::execute(std::string_view line) {
    const std::string_view text = strip_comment(line);
    if (text.empty()) return std::nullopt;
    try {
        return run(text);
    } catch (const std::exception& e) {
        // CommandError and ValueError are bad lines; anything else thrown by game code is reported the same
        // way, so that one faulty operation does not end a scripted run.
        any_failed_ = true;
        return "error: " + one_line(e.what());
    }
}

std::string Console::run(std::string_view line) {
    const auto [name, args] = split_word(line);
    const Command* command = commands_.find(name);
    if (!command) throw CommandError("unknown command " + std::string(name));
    try {
        return command->run(context_, args);
    } catch (const CommandError& e) {
        if (e.is_usage()) throw CommandError("usage: " + command->usage);
        throw;
    }
}

} // namespace yearling
