#pragma once
// The content folder an engine loads its scenes from: the build table (content/scenes/build.json), the
// shared materials (content/materials.json), and scene files with their prefabs built through SceneLoader.
#include <filesystem>

#include "platform/core/build_table.hpp"

namespace yearling {

class Engine;

// Reads content/scenes/build.json; throws SceneError naming the file and JSON path on a bad table.
BuildTable read_build_table(const std::filesystem::path& content_dir);

// Points `engine` at a content folder: its materials are read into the engine's library (SceneError on a
// bad file) and request_load builds the table's scene files from that folder.
void use_content(Engine& engine, const std::filesystem::path& content_dir, BuildTable table);
inline void use_content(Engine& engine, const std::filesystem::path& content_dir) {
    use_content(engine, content_dir, read_build_table(content_dir));
}

// The folder scene files and prefabs are read from (empty until use_content).
const std::filesystem::path& content_dir(Engine& engine);

} // namespace yearling
