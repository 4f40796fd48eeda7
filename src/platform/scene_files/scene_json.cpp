/*
 * Tracks where in a JSON file the reader stands, and reads and parses files with errors reported
 * at that place. A spot is a chain of steps back to a starting text, and the pointer text is put
 * together only when a spot is copied or fails, which keeps stepping through a document cheap.
 */
#include "platform/scene_files/scene_json.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/scene_files/scene_error.hpp"

namespace yearling {

SceneSpot::SceneSpot(const SceneSource& source, std::string pointer)
    : source_(&source), text_(std::move(pointer)) {}

// A copy flattens the chain into its own text, so it no longer needs the spots it was stepped
// from; the source must still outlive it.
SceneSpot::SceneSpot(const SceneSpot& other) : source_(other.source_), text_(other.pointer()) {}

SceneSpot& SceneSpot::operator=(const SceneSpot& other) {
    if (this != &other) {
        // Written out before any member changes, since other may be a step below this very spot,
        // as in spot = spot / "children".
        std::string text = other.pointer();
        source_ = other.source_;
        parent_ = nullptr;
        key_ = {};
        index_ = 0;
        text_ = std::move(text);
    }
    return *this;
}

// The result is constructed in place without a copy, so it stays a link to this spot, which must
// outlive it.
SceneSpot SceneSpot::operator/(std::string_view key) const {
    return SceneSpot(*this, key, kKeyStep);
}

SceneSpot SceneSpot::operator/(std::size_t index) const {
    return SceneSpot(*this, {}, index);
}

std::string SceneSpot::pointer() const {
    std::string out;
    write(out);
    return out;
}

// Parents write first, so steps come out from the top: "nodes", 2, "a/b" from an empty start gives
// /nodes/2/a~1b.
void SceneSpot::write(std::string& out) const {
    if (!parent_) {
        out += text_;
        return;
    }
    parent_->write(out);
    out += '/';
    if (index_ != kKeyStep) {
        out += std::to_string(index_);
        return;
    }
    // RFC 6901: '~' and '/' inside a key are escaped so the pointer stays unambiguous.
    for (char c : key_) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

void SceneSpot::fail(const std::string& reason) const {
    throw SceneError(source_->file, pointer(), reason + source_->placed);
}

std::string read_file_text(const std::filesystem::path& path, const SceneSpot& at) {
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
    // A file that shrank after it was measured gives fewer bytes than size and fails here. An
    // empty file passes with an empty text, which the parser then rejects.
    if (in.bad() || size < 0 || in.gcount() != size) at.fail("cannot read the file");
    return text;
}

// No return is needed after the catch, because fail throws on every call.
nlohmann::json parse_json_text(const std::string& text, const SceneSpot& at) {
    try {
        return nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& e) {
        // Overflowing numbers are out_of_range rather than parse_error; both are a malformed file.
        at.fail(std::string("not valid JSON: ") + e.what());
    }
}

nlohmann::json read_json_file(const std::filesystem::path& path, const SceneSpot& at) {
    return parse_json_text(read_file_text(path, at), at);
}

// Words for error messages, by stored type: 3 is "a whole number" but 3.0 "a number", and a list
// tells its length.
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
