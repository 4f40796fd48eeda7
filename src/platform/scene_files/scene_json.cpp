#include "platform/scene_files/scene_json.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/scene_files/scene_error.hpp"

namespace yearling {

SceneSpot::SceneSpot(const SceneSource& source, std::string pointer)
    : source_(&source), pointer_(std::move(pointer)) {}

SceneSpot SceneSpot::operator/(std::string_view key) const {
    // RFC 6901: '~' and '/' inside a key are escaped so the pointer stays unambiguous.
    std::string token;
    token.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return SceneSpot(*source_, pointer_ + "/" + token);
}

SceneSpot SceneSpot::operator/(std::size_t index) const {
    return SceneSpot(*source_, pointer_ + "/" + std::to_string(index));
}

void SceneSpot::fail(const std::string& reason) const {
    throw SceneError(source_->file, pointer_, reason + source_->placed);
}

nlohmann::json read_json_file(const std::filesystem::path& path, const SceneSpot& at) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) at.fail("missing file");
    std::ifstream in(path, std::ios::binary);
    if (!in) at.fail("cannot read the file");
    // One read of the whole file, and a parse over plain characters: both cost a fraction of going through
    // stream iterators, which a scene load felt.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
    }
    if (in.bad() || size < 0 || in.gcount() != size) at.fail("cannot read the file");
    try {
        return nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& e) {
        // Overflowing numbers are out_of_range rather than parse_error; both are a malformed file.
        at.fail(std::string("not valid JSON: ") + e.what());
    }
}

std::string json_kind(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "a whole number";
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a text";
    case nlohmann::json::value_t::array:
        return "a list of " + std::to_string(json.size());
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "an unusable value";
    }
}

} // namespace yearling
