/*
 * Turns JSON values into plain engine types, checking the shape first, then the range, and only
 * then converting. Each failed check ends in SceneSpot::fail, which throws, so a bad value never
 * comes back as a default. Vector and colour lists pass their elements one by one through
 * read_number under a spot of their own, so an error points at the element and not at the whole
 * list. read_plain_value picks the reader for a field's kind.
 */
#include "platform/scene_files/scene_values.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/render_settings.hpp"
#include "platform/scene_files/materials.hpp"

namespace yearling {

namespace {

[[noreturn]] void expected(const std::string& what, const nlohmann::json& json, const SceneSpot& at) {
    at.fail("expected " + what + ", got " + json_kind(json));
}

// A number as a float component: finite and inside float's range, so narrowing it is exact enough and
// defined.
float read_component(const nlohmann::json& json, const SceneSpot& at) {
    return static_cast<float>(read_number(json, at));
}

// The count must be exactly N: a list of two or four numbers fails for a vec3 and is neither
// padded nor cut.
template <std::size_t N>
std::array<float, N> read_numbers(const nlohmann::json& json, const SceneSpot& at, const std::string& what) {
    if (!json.is_array() || json.size() != N) expected(what, json, at);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = read_component(json[i], at / i);
    return out;
}

// Takes either letter case and gives -1 for any other character, which the caller has to test
// before combining digits.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two digits per channel, after the length and the leading # are checked. Seven characters
// give three channels and nine give four; alpha stays at the preset 1 when it is not written.
// "#ff8000" becomes 255/255, 128/255 and 0, so about (1, 0.502, 0, 1).
glm::vec4 read_hex_color(const std::string& text, const SceneSpot& at) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        at.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    glm::vec4 out{1.0f};
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int high = hex_digit(text[1 + channel * 2]);
        const int low = hex_digit(text[2 + channel * 2]);
        if (high < 0 || low < 0) at.fail("expected hex digits in the colour \"" + text + "\"");
        out[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return out;
}

} // namespace

bool read_bool(const nlohmann::json& json, const SceneSpot& at) {
    if (!json.is_boolean()) expected("a bool", json, at);
    return json.get<bool>();
}

// Goes by how the JSON number is stored, so 2.0 is refused although its value is whole.
std::int64_t read_whole(const nlohmann::json& json, const SceneSpot& at) {
    if (!json.is_number_integer()) expected("a whole number", json, at);
    // The parser stores non-negative integers as unsigned. Without this test 9223372036854775808,
    // one past the signed maximum, would come out of the conversion below as a negative number.
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        at.fail("number out of range");
    return json.get<std::int64_t>();
}

// Compares while the value is still 64 bits wide, because the cast would silently change one such
// as 3000000000.
int read_int(const nlohmann::json& json, const SceneSpot& at) {
    const std::int64_t whole = read_whole(json, at);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        at.fail("number out of range");
    return static_cast<int>(whole);
}

// Returns a double but holds it to float's range, so callers may narrow the result: 1e39 is a fine
// double and fails here.
double read_number(const nlohmann::json& json, const SceneSpot& at) {
    if (!json.is_number()) expected("a number", json, at);
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        at.fail("number out of range");
    return value;
}

std::string read_text(const nlohmann::json& json, const SceneSpot& at) {
    if (!json.is_string()) expected("a text", json, at);
    return json.get<std::string>();
}

// Writes each setting as soon as it is read. Keys absent from the block leave the value already in
// `settings`, and a failure partway leaves the earlier keys applied.
void read_render_settings(const nlohmann::json& json, const SceneSpot& at, RenderSettings& settings) {
    if (!json.is_object()) expected("an object", json, at);
    for (const auto& [key, value] : json.items()) {
        const SceneSpot spot = at / key;
        if (key == "skybox") {
            settings.skybox = read_text(value, spot);
        } else if (key == "fogColor") {
            // Fog and ambient colours accept every form read_color does; the conversion to vec3
            // drops the alpha.
            settings.fogColor = glm::vec3(read_color(value, spot));
        } else if (key == "fogDensity") {
            settings.fogDensity = static_cast<float>(read_number(value, spot));
        } else if (key == "lightDirection") {
            settings.lightDirection = read_vec3(value, spot);
        } else if (key == "ambient") {
            settings.ambient = glm::vec3(read_color(value, spot));
        } else {
            spot.fail("unknown key \"" + key + "\"");
        }
    }
}

glm::vec2 read_vec2(const nlohmann::json& json, const SceneSpot& at) {
    const auto v = read_numbers<2>(json, at, "a vector [x, y]");
    return {v[0], v[1]};
}

glm::vec3 read_vec3(const nlohmann::json& json, const SceneSpot& at) {
    const auto v = read_numbers<3>(json, at, "a vector [x, y, z]");
    return {v[0], v[1], v[2]};
}

glm::quat read_quat(const nlohmann::json& json, const SceneSpot& at) {
    const auto v = read_numbers<4>(json, at, "a rotation [x, y, z, w]");
    // The file puts w last while the glm constructor takes it first, hence the shuffled indices.
    const glm::quat q(v[3], v[0], v[1], v[2]);
    const float length = glm::length(q);
    // Hand-written quaternions are rarely exactly unit; a zero one has no direction at all.
    if (!(length > 1e-6f) || !std::isfinite(length)) at.fail("a rotation [x, y, z, w] cannot be zero");
    // Scales to unit length, so [0, 0, 0, 2] gives the identity. Components so large that their
    // squares overflow a float make the length infinite and have already failed the check above.
    return q / length;
}

glm::quat read_euler(const nlohmann::json& json, const SceneSpot& at) {
    const auto v = read_numbers<3>(json, at, "euler angles [x, y, z] in degrees");
    return euler_degrees({v[0], v[1], v[2]});
}

glm::quat read_rotation(const nlohmann::json& json, const SceneSpot& at) {
    if (json.is_array()) return read_quat(json, at);
    // The object must hold "euler" and nothing else; a second key beside it makes the whole value
    // fail.
    if (json.is_object() && json.size() == 1 && json.contains("euler"))
        return read_euler(json["euler"], at / "euler");
    expected("a rotation [x, y, z, w] or {\"euler\": [x, y, z]}", json, at);
}

glm::vec4 read_color(const nlohmann::json& json, const SceneSpot& at) {
    if (json.is_string()) return read_hex_color(json.get<std::string>(), at);
    if (!json.is_array() || (json.size() != 3 && json.size() != 4))
        expected("a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"", json, at);
    // Starts at 1 so that a list of three channels comes out opaque.
    glm::vec4 out{1.0f};
    for (std::size_t i = 0; i < json.size(); ++i) {
        const float channel = read_component(json[i], at / i);
        // Both ends are allowed. Only lists need this test, as two hex digits over 255 cannot
        // leave the range.
        if (channel < 0.0f || channel > 1.0f) (at / i).fail("colour channels are 0..1");
        out[static_cast<glm::length_t>(i)] = channel;
    }
    return out;
}

// In a quaternion product the right-hand factor acts first, so the order of the factors sets the
// result. With (0, 90, 90) the x axis turns to +y about z and the turn about y leaves it there;
// with the factors reversed it would end at -z.
glm::quat euler_degrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat about_x = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat about_y = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat about_z = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return about_y * about_x * about_z;
}

// Lists the same kinds as the cases of read_plain_value, and the two must change together: a kind
// added only here would reach the failure at the end of that function.
bool is_plain_kind(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::Text:
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Color:
    case FieldKind::Quat:
        return true;
    default:
        return false;
    }
}

// The reader's return type decides what the Value holds: an Int field arrives as a 64-bit integer
// and a Float field as a double. A Quat field may be written as four numbers or as euler angles.
Value read_plain_value(FieldKind kind, const nlohmann::json& json, const SceneSpot& at) {
    switch (kind) {
    case FieldKind::Bool:
        return read_bool(json, at);
    case FieldKind::Int:
        return read_whole(json, at); // the field's own traits check its range
    case FieldKind::Float:
        return read_number(json, at);
    case FieldKind::Text:
        return read_text(json, at);
    case FieldKind::Vec2:
        return read_vec2(json, at);
    case FieldKind::Vec3:
        return read_vec3(json, at);
    case FieldKind::Color:
        return read_color(json, at);
    case FieldKind::Quat:
        return read_rotation(json, at);
    default:
        break;
    }
    at.fail("a " + std::string(kind_name(kind)) + " is not a plain value");
}

} // namespace yearling
