/*
 * Keeps scene entries in a vector searched from the front, with index and name both unique. The
 * checks come before the insertion, so a rejected entry leaves the table unchanged.
 */
#include "platform/core/build_table.hpp"

#include <stdexcept>
#include <string>

namespace yearling {

void BuildTable::add(BuildEntry entry) {
    if (by_index(entry.index))
        throw std::invalid_argument("duplicate build index " + std::to_string(entry.index));
    if (by_name(entry.name)) throw std::invalid_argument("duplicate scene name " + entry.name);
    entries_.push_back(std::move(entry));
}

const BuildEntry* BuildTable::by_index(int index) const {
    // The result points into the vector, so a later add may invalidate it.
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const BuildEntry* BuildTable::by_name(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace yearling
