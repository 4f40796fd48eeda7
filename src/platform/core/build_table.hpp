#pragma once
// The build table: which scene file has which build index and name (scene files read it from content).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yearling {

struct BuildEntry {
    int index = 0;
    std::string name;
    std::filesystem::path file; // relative to the content folder
};

class BuildTable {
public:
    void add(BuildEntry entry); // throws std::invalid_argument on a duplicate index or name

    const BuildEntry* by_index(int index) const;
    const BuildEntry* by_name(std::string_view name) const;
    const std::vector<BuildEntry>& entries() const { return entries_; }

private:
    std::vector<BuildEntry> entries_;
};

} // namespace yearling
