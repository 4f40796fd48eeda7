#pragma once
// The build table: which scene file has which build index and name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yearling {

struct BuildEntry {
    int index = 0;
    std::string name;
    std::filesystem::path file;    // relative to the content folder
};

class BuildTable {
public:
    // Reads content/scenes/build.json; throws SceneError naming the file and JSON path on a bad table.
    static BuildTable load(const std::filesystem::path& content_dir);
    void add(BuildEntry entry);                            // throws SceneError on a duplicate index or name

    const BuildEntry* by_index(int index) const;
    const BuildEntry* by_name(std::string_view name) const;
    const std::vector<BuildEntry>& entries() const { return entries_; }

private:
    std::vector<BuildEntry> entries_;
};

} // namespace yearling
