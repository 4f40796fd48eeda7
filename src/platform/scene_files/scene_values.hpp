#pragma once
// Reading plain values out of scene JSON: each reader fails at the given spot with what it expected.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/type_info.hpp"
#include "platform/core/value.hpp"
#include "platform/scene_files/scene_json.hpp"

namespace yearling {

bool read_bool(const nlohmann::json& json, const SceneSpot& at);          // true / false only
std::int64_t read_whole(const nlohmann::json& json, const SceneSpot& at); // a JSON integer that fits 64 bits
int read_int(const nlohmann::json& json, const SceneSpot& at);            // a JSON integer that fits an int
double read_number(const nlohmann::json& json, const SceneSpot& at);      // any number that fits a float
std::string read_text(const nlohmann::json& json, const SceneSpot& at);
struct RenderSettings;
// A scene's "render" block into `settings`; unknown keys fail.
void read_render_settings(const nlohmann::json& json, const SceneSpot& at, RenderSettings& settings);
glm::vec2 read_vec2(const nlohmann::json& json, const SceneSpot& at);  // [x, y]
glm::vec3 read_vec3(const nlohmann::json& json, const SceneSpot& at);  // [x, y, z]
glm::quat read_quat(const nlohmann::json& json, const SceneSpot& at);  // [x, y, z, w], normalised; not zero
glm::quat read_euler(const nlohmann::json& json, const SceneSpot& at); // [x, y, z] in degrees
glm::quat read_rotation(const nlohmann::json& json,
                        const SceneSpot& at);                          // [x, y, z, w] or {"euler": [x, y, z]}
glm::vec4 read_color(const nlohmann::json& json, const SceneSpot& at); // [r,g,b(,a)] in 0..1, "#rrggbb(aa)"

// Degrees about each axis to a rotation applied z first, then x, then y (the usual order for authored poses:
// roll, then pitch, then heading).
glm::quat euler_degrees(glm::vec3 degrees);

// A field value of a kind that needs nothing but the JSON: Bool, Int, Float, Text, Vec3, Color, Quat.
Value read_plain_value(FieldKind kind, const nlohmann::json& json, const SceneSpot& at);
bool is_plain_kind(FieldKind kind);

} // namespace yearling
