/*
 * Loads named materials from a JSON file and serves look-ups and texture offsets by name. load
 * checks and adds the entries one at a time, so when a later entry throws, those before it are
 * already in the library. The offset calls go through find, and a change is made to the shared
 * material itself, so whoever looks it up next sees it.
 */
#include "platform/scene_files/materials.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/scene_files/scene_error.hpp"

namespace yearling {

void MaterialLibrary::load(const std::filesystem::path& content_dir) {
    const std::filesystem::path file = content_dir / "materials.json";
    std::ifstream in(file);
    if (!in) return;
    const std::string name = file.string();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError(name, "", std::string("not valid JSON: ") + e.what());
    }
    if (!json.is_object() || !json.contains("materials") || !json["materials"].is_array())
        throw SceneError(name, "/materials", "expected a list of materials");
    const auto& list = json["materials"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/materials/" + std::to_string(i);
        const auto& m = list[i];
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string())
            throw SceneError(name, at + "/name", "expected a text");
        // An entry without a colour stays opaque white, and three numbers leave this alpha alone:
        // [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
        Material material{m["name"].get<std::string>(), glm::vec4(1.0f), "", {}};
        for (const auto& [key, value] : m.items()) {
            if (key == "name") continue;
            if (key == "color") {
                if (!value.is_array() || (value.size() != 3 && value.size() != 4))
                    throw SceneError(name, at + "/color", "expected [r, g, b] or [r, g, b, a]");
                for (std::size_t c = 0; c < value.size(); ++c) {
                    if (!value[c].is_number())
                        throw SceneError(name, at + "/color/" + std::to_string(c), "expected a number");
                    material.color[static_cast<glm::length_t>(c)] = value[c].get<float>();
                }
            } else if (key == "texture") {
                if (!value.is_string()) throw SceneError(name, at + "/texture", "expected a text");
                material.texture = value.get<std::string>();
            } else {
                // A misspelt key is thus an error at its own path rather than a setting silently
                // lost.
                throw SceneError(name, at + "/" + key, "unknown key");
            }
        }
        add(std::move(material));
    }
}

// A material of the same name is assigned over in place, offsets included, so references handed
// out earlier stay valid and show the new values.
Material& MaterialLibrary::add(Material material) {
    // Taken before the material is moved from in the call below.
    std::string key = material.name;
    auto [it, inserted] = materials_.insert_or_assign(std::move(key), std::move(material));
    return it->second;
}

Material* MaterialLibrary::find(std::string_view name) {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

const Material* MaterialLibrary::find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

void MaterialLibrary::set_texture_offset(std::string_view material, std::string_view slot, glm::vec2 offset,
                                         Log& log) {
    Material* m = find(material);
    if (!m) {
        log.write("no material named " + std::string(material));
        return;
    }
    // The slot is made on first use, and its name is not checked.
    m->offsets[std::string(slot)] = offset;
}

glm::vec2 MaterialLibrary::texture_offset(std::string_view material, std::string_view slot) const {
    const Material* m = find(material);
    // Unlike the setter, a read of an unknown material logs nothing.
    if (!m) return {};
    auto it = m->offsets.find(std::string(slot));
    return it == m->offsets.end() ? glm::vec2(0.0f) : it->second;
}

} // namespace yearling
