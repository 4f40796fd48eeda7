#pragma once
// The console's commands by name. A command is a usage line and a handler that returns the reply line
// (a JSON text or "ok") or throws CommandError; adding one is one add() call.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/console/console_context.hpp"

namespace yearling {

using CommandHandler = std::function<std::string(ConsoleContext& context, std::string_view args)>;

struct Command {
    std::string usage; // e.g. "frames <n>"
    CommandHandler run;
};

class CommandTable {
public:
    void add(std::string name, std::string usage, CommandHandler run); // a second command of a name throws
    const Command* find(std::string_view name) const;                  // nullptr when unknown
    const std::map<std::string, Command, std::less<>>& all() const { return commands_; }

private:
    std::map<std::string, Command, std::less<>> commands_;
};

constexpr const char* kOk = "ok";

// The commands of each area, in their own files.
void add_scene_commands(CommandTable& table);   // scene, load, frames, wait, find, tree
void add_field_commands(CommandTable& table);   // get, set, call, press
void add_service_commands(CommandTable& table); // log, timescale, seed, clock, prefs, pref, setpref
void add_device_commands(CommandTable& table);  // touch, untouch, type, pointer, drag, screenpos,
                                                // screenshot
void add_ads_commands(CommandTable& table);     // ads, analytics

} // namespace yearling
