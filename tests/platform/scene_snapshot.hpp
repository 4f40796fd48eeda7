/*
 * Walks a scene depth first and appends to one string a line for each node, then its components
 * and their fields at deeper indents, then its children. The walk starts in of, which closes with
 * the render line; node calls itself for children, value turns a field's variant into text, and
 * place_of names what a reference points at. Two finished texts go to same, which finds where they
 * differ, so nothing that varies between loads, such as an address, may enter the text.
 */
#pragma once
// scene_snapshot: a built tree written out as text, everything a load sets in it: each node in tree order
// with its name, tag, layer, flags and exact local pose, each component in order with its class, enabled
// flag and every reflected field's value (references as the path and place of what they point at), and
// the scene's render settings. Two loads built the same tree when their snapshots are equal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/node.hpp"
#include "platform/core/render_settings.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_info.hpp"
#include "platform/core/value.hpp"

namespace yearling::snapshot {

// Floats in hex: equal text means equal bits.
inline std::string number(double value) {
    // A float widens to double without loss, so 0.5f prints as 0x1p-1 and neighbouring floats stay
    // apart; the sign of a zero shows too.
    return fmt::format("{:a}", value);
}

template <int N> std::string numbers(const glm::vec<N, float>& v) {
    std::string out = "(";
    for (int i = 0; i < N; ++i) {
        if (i) out += ' ';
        out += number(v[i]);
    }
    out += ')';
    return out;
}

inline std::string quat(const glm::quat& q) {
    // Read by name, so the text does not hang on the order glm stores them in. A quaternion and
    // its negation are the same turn but give different text.
    return numbers(glm::vec4(q.x, q.y, q.z, q.w));
}

inline std::string place_of(const Object* object) {
    if (!object) return "gone";
    if (const auto* node = dynamic_cast<const Node*>(object)) return "node " + node->path();
    const auto* component = dynamic_cast<const Component*>(object);
    if (!component) return "?";
    const auto& all = component->node().components();
    std::size_t index = 0;
    // Matched by identity, so the index tells apart two components of one class on the same node:
    // the third component prints as #2.
    while (index < all.size() && all[index].get() != component)
        ++index;
    return fmt::format("component {}#{} {}", component->node().path(), index, component->type_info().name);
}

inline std::string value(const Value& v) {
    // The branches must be if constexpr, since each compiles only for its own type. The last one
    // takes whatever is left as a float vector, so a new alternative of another kind needs its own
    // branch.
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(held);
            } else if constexpr (std::is_same_v<T, double>) {
                return number(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The quotes keep the text "true" apart from the flag true.
                return fmt::format("\"{}\"", held);
            } else if constexpr (std::is_same_v<T, glm::quat>) {
                return quat(held);
            } else if constexpr (std::is_same_v<T, ObjectRef>) {
                return held.is_set() ? fmt::format("<{}>", place_of(held.get())) : std::string("<none>");
            } else if constexpr (std::is_same_v<T, ValueList>) {
                std::string out = "[";
                for (std::size_t i = 0; i < held.size(); ++i) {
                    if (i) out += ", ";
                    out += value(held[i]);
                }
                out += ']';
                return out;
            } else {
                return numbers(held);
            }
        },
        v.storage());
}

inline void node(const Node& n, std::string& out) {
    out += fmt::format("{} tag={} layer={} active={}/{} at={} turn={} scale={}\n", n.path(), n.tag(),
                       n.layer(), n.active_self(), n.active_in_hierarchy(), numbers(n.local().position),
                       quat(n.local().rotation), numbers(n.local().scale));
    for (const auto& c : n.components()) {
        const TypeInfo& type = c->type_info();
        const bool behaviour = c->is_behaviour();
        // The cast to Behaviour is reached only when is_behaviour holds; other components get no
        // on or off mark.
        out += fmt::format("  {}{}\n", type.name,
                           !behaviour                                    ? ""
                           : static_cast<const Behaviour&>(*c).enabled() ? " on"
                                                                         : " off");
        for (const FieldInfo& field : type.fields)
            out += fmt::format("    {} = {}\n", field.name, value(field.get(*c)));
    }
    for (const auto& child : n.children())
        node(*child, out);
}

inline std::string of(Scene& scene) {
    std::string out;
    // The root itself gets no line; the walk begins at its children.
    for (const auto& child : scene.root().children())
        node(*child, out);
    const RenderSettings& r = scene.render_settings();
    out += fmt::format("render skybox={} fog={} {} light={} ambient={}\n", r.skybox, numbers(r.fogColor),
                       number(r.fogDensity), numbers(r.lightDirection), numbers(r.ambient));
    return out;
}

// Equal snapshots, or the first line where they part.
inline testing::AssertionResult same(const std::string& got, const std::string& want) {
    if (got == want) return testing::AssertionSuccess();
    std::size_t line = 1, at = 0;
    for (std::size_t i = 0; i < std::min(got.size(), want.size()) && got[i] == want[i]; ++i)
        if (got[i] == '\n') ++line, at = i + 1;
    const auto line_of = [at](const std::string& text) {
        return text.substr(at, text.find('\n', at) == std::string::npos ? std::string::npos
                                                                        : text.find('\n', at) - at);
    };
    return testing::AssertionFailure() << "the trees part at line " << line << ":\n  got:  " << line_of(got)
                                       << "\n  want: " << line_of(want);
}

} // namespace yearling::snapshot
