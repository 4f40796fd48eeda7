/*
 * Keeps the console's commands under unique names and looks them up by exact name.
 */
#include "app/console/command_table.hpp"

#include <stdexcept>

namespace yearling {

void CommandTable::add(std::string name, std::string usage, CommandHandler run) {
    auto [it, inserted] = commands_.emplace(std::move(name), Command{std::move(usage), std::move(run)});
    // Reads the key from the existing entry, since name may already be moved from.
    if (!inserted) throw std::logic_error("two console commands are named " + it->first);
}

const Command* CommandTable::find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

} // namespace yearling
