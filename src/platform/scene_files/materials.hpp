#pragma once
// Materials are shared assets named in content/materials.json; renderers, skyboxes and behaviours refer to
// them by name.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yearling {

class Log;

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    std::string texture;                      // a procedural texture's name; empty: plain colour
    std::map<std::string, glm::vec2> offsets; // texture offsets by texture slot, e.g. "_MainTex"
};

class MaterialLibrary {
public:
    // Reads content/materials.json: {"materials":[{"name":..,"color":[r,g,b,a],"texture":..}]}.
    // Throws SceneError naming the file and JSON path on a bad file; a missing file is an empty library.
    void load(const std::filesystem::path& content_dir);
    Material& add(Material material);      // replaces one of the same name
    Material* find(std::string_view name); // nullptr when unknown
    const Material* find(std::string_view name) const;
    const std::map<std::string, Material, std::less<>>& all() const { return materials_; }

    void set_texture_offset(std::string_view material, std::string_view slot, glm::vec2 offset, Log& log);
    glm::vec2 texture_offset(std::string_view material, std::string_view slot) const;

private:
    std::map<std::string, Material, std::less<>> materials_;
};

} // namespace yearling
