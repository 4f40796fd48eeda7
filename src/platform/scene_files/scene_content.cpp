/*
 * Turns the build table file into checked entries and installs the callback that builds scenes
 * from a content folder. Reading stops with a SceneError at the first bad entry, so a caller gets
 * a whole table or none. Installing keeps the folder on the engine, where content_dir finds it
 * again, while the callback gets only the entry's relative path.
 */
#include "platform/scene_files/scene_content.hpp"

#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/scene_files/materials.hpp"
#include "platform/scene_files/scene_error.hpp"
#include "platform/scene_files/scene_loader.hpp"

namespace yearling {

namespace {
struct SceneContent {
    std::filesystem::path dir;
};
} // namespace

BuildTable read_build_table(const std::filesystem::path& content_dir) {
    const std::filesystem::path file = content_dir / "scenes" / "build.json";
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw SceneError(name, "", "missing file");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) { // a parse error, or a number too large to hold
        throw SceneError(name, "", std::string("not valid JSON: ") + e.what());
    }
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
        throw SceneError(name, "/scenes", "expected a list of scenes");
    BuildTable table;
    const auto& scenes = json["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        const auto& s = scenes[i];
        if (!s.is_object()) throw SceneError(name, at, "expected an object");
        // contains has to come before operator[], here and below: on a const object, operator[]
        // with an absent key is undefined behaviour.
        if (!s.contains("index") || !s["index"].is_number_integer())
            throw SceneError(name, at + "/index", "expected a whole number");
        // Checked in 64 bits before the entry narrows it to int: 4294967297 could otherwise turn
        // into index 1. Both 0 and 1000000 are accepted.
        if (s["index"].get<std::int64_t>() < 0 || s["index"].get<std::int64_t>() > 1'000'000 ||
            (s["index"].is_number_unsigned() && s["index"].get<std::uint64_t>() > 1'000'000))
            throw SceneError(name, at + "/index", "build index out of range");
        if (!s.contains("name") || !s["name"].is_string())
            throw SceneError(name, at + "/name", "expected a text");
        if (!s.contains("file") || !s["file"].is_string())
            throw SceneError(name, at + "/file", "expected a text");
        BuildEntry entry{s["index"].get<int>(), s["name"].get<std::string>(),
                         std::filesystem::path("scenes") / s["file"].get<std::string>()};
        // Both lookups run before add, so an entry is compared only with those ahead of it in the
        // list.
        if (table.by_index(entry.index))
            throw SceneError(name, at + "/index", "duplicate build index " + std::to_string(entry.index));
        if (table.by_name(entry.name))
            throw SceneError(name, at + "/name", "duplicate scene name " + entry.name);
        table.add(std::move(entry));
    }
    return table;
}

void use_content(Engine& engine, const std::filesystem::path& content_dir, BuildTable table) {
    // Comes first because it can throw: a bad materials file then leaves the engine's folder and
    // scene table as they were.
    engine.materials().load(content_dir);
    engine.extension<SceneContent>().dir = content_dir;
    engine.set_scenes(std::move(table), [&engine](Scene& scene, const BuildEntry& entry) {
        SceneLoader(engine).build_scene(scene, entry.file);
    });
}

const std::filesystem::path& content_dir(Engine& engine) {
    return engine.extension<SceneContent>().dir;
}

} // namespace yearling
