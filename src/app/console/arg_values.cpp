/*
 * Turns the tokens of a console line into the Values that reflection stores or passes on. Word and
 * quoted tokens are read by their own spelling, while an array token is parsed as JSON and shaped
 * by the kind of its target. Both paths look nodes up through the engine and pass decimals through
 * the same range checks. Input that cannot be read leaves as a CommandError, so a caller gets
 * either a complete Value or an exception.
 */
#include "app/console/arg_values.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/console/command_error.hpp"
#include "app/console/node_ref.hpp"
#include "platform/core/node.hpp"

namespace yearling {

namespace {

// A reference that finds nothing throws here. An intentionally empty one is written null, which
// becomes an empty Value without coming this way.
Value reference_value(Engine& engine, std::string_view text) {
    Node* node = resolve_node_ref(engine, text);
    if (!node) throw CommandError("no node at " + std::string(text));
    return ObjectRef(node);
}

// A double beyond the float range has no float to become; refuse it rather than convert it.
void check_float_range(double value) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw CommandError("number out of range for a float");
}

// A decimal for a float or whole-number field must fit it before reflection converts it: converting an
// out-of-range double is undefined behaviour, not an error.
Value checked(Value value, FieldKind kind) {
    // Only doubles are checked. Other Values pass unchanged, even when they do not suit `kind`:
    // the word true for a vector is not refused here.
    const auto* real = value.as<double>();
    if (!real) return value;
    if (kind == FieldKind::Float) check_float_range(*real);
    // The limit sits just under the largest 64-bit integer, about 9.223e18, so a decimal that
    // passes can be converted. The negated comparison would refuse a NaN as well.
    if (kind == FieldKind::Int && !(std::fabs(*real) < 9.2e18)) throw CommandError("number out of range");
    return value;
}

float json_float(const nlohmann::json& json, std::string_view what) {
    if (!json.is_number()) throw CommandError("expected numbers in " + std::string(what));
    const auto value = json.get<double>();
    check_float_range(value);
    return static_cast<float>(value);
}

template <std::size_t N> std::array<float, N> json_floats(const nlohmann::json& json, FieldKind kind) {
    const std::string what(kind_name(kind));
    // The length must match exactly: [1, 2] for a Vec3 is refused, not padded with zero. This also
    // keeps the indexing below in bounds.
    if (!json.is_array() || json.size() != N) throw CommandError("expected a " + what);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = json_float(json[i], what);
    return out;
}

// The compound and reference kinds decide which JSON shape is accepted; the simple kinds leave the
// switch and go by the JSON type. For a List, `element_kind` becomes the kind of each item, so
// [[1, 2], [3, 4]] with Vec2 elements gives two vectors.
Value json_value(Engine& engine, const nlohmann::json& json, FieldKind kind, FieldKind element_kind) {
    switch (kind) {
    case FieldKind::Vec2: {
        auto v = json_floats<2>(json, kind);
        return glm::vec2(v[0], v[1]);
    }
    case FieldKind::Vec3: {
        auto v = json_floats<3>(json, kind);
        return glm::vec3(v[0], v[1], v[2]);
    }
    case FieldKind::Color: {
        auto v = json_floats<4>(json, kind);
        return glm::vec4(v[0], v[1], v[2], v[3]);
    }
    case FieldKind::Quat: {
        auto v = json_floats<4>(json, kind);
        // For example, [0, 0, 0, 1] becomes the identity rotation.
        return glm::quat(v[3], v[0], v[1], v[2]); // written x, y, z, w; glm takes w first
    }
    case FieldKind::List: {
        if (!json.is_array()) throw CommandError("expected a [ list ]");
        ValueList list;
        for (const auto& item : json) // lists of lists are not written from the console
            list.push_back(json_value(engine, item, element_kind, FieldKind::Bool));
        return list;
    }
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef:
        if (json.is_null()) return Value();
        if (json.is_string()) return reference_value(engine, json.get_ref<const std::string&>());
        throw CommandError("expected a node reference such as \"/A/B\" or null");
    case FieldKind::Binding:
        throw CommandError("a button binding cannot be written from the console");
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::Text:
        break;
    }
    // An array token always begins with a bracket, so plain values get here only as list items. An
    // array given for a simple kind falls through to the last throw.
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_integer()) {
        // Non-negative integers are held unsigned by the JSON library. Without this test
        // 9223372036854775808 would turn negative in the signed read below.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t{INT64_MAX})
            throw CommandError("number out of range");
        return json.get<std::int64_t>();
    }
    if (json.is_number()) return checked(json.get<double>(), kind);
    if (json.is_string()) return json.get<std::string>();
    if (json.is_null()) return Value();
    throw CommandError("expected a " + std::string(kind_name(kind)) + ", got " + json.dump());
}

} // namespace

Value token_value(Engine& engine, const Token& token) {
    // Quoting forces text: "true" and "12" in quotes stay strings, where the bare words become a
    // bool and a number.
    if (token.kind == Token::Kind::Quoted) return token.text;
    if (token.kind == Token::Kind::Array)
        throw CommandError("a [ list ] is only taken where a list or vector is expected");
    const std::string& word = token.text;
    if (word == "true") return true;
    if (word == "false") return false;
    if (word == "null") return Value();
    if (looks_like_ref(word)) return reference_value(engine, word);
    if (auto whole = parse_whole_number(word)) return *whole;
    // An integer too large for 64 bits must stop here. Passed on to parse_real,
    // 9223372036854775809 would come back as a rounded double instead of an error.
    const bool integer_syntax = word.find_first_not_of("-0123456789") == std::string::npos;
    if (integer_syntax && word.find_first_of("0123456789") != std::string::npos)
        throw CommandError("number out of range: " + word);
    if (auto real = parse_real(word)) return *real;
    throw CommandError("cannot read " + word +
                       ": expected a number, \"text\", true, false, null or a node reference");
}

Value token_value_for(Engine& engine, const Token& token, FieldKind kind, FieldKind element_kind) {
    if (token.kind != Token::Kind::Array) return checked(token_value(engine, token), kind);
    // Parsing with exceptions off marks bad JSON as discarded, so the failure can be thrown as a
    // CommandError.
    const auto json = nlohmann::json::parse(token.text, nullptr, false);
    if (json.is_discarded()) throw CommandError("not valid JSON: " + token.text);
    return json_value(engine, json, kind, element_kind);
}

} // namespace yearling
