/*
 * Turns reflected values and scene nodes into the JSON text of console replies. value_json chooses
 * the form by the type a Value holds, passing numbers to number_json and object references to
 * node_json. node_json describes one node in detail without its children, while tree_json walks
 * down the children with less about each. json_line then makes the single line that is sent.
 */
#include "app/console/json_output.hpp"

#include <charconv>
#include <cmath>

#include "platform/core/node.hpp"
#include "platform/core/number_text.hpp"
#include "platform/devices/animator.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

namespace {

Json vec_json(glm::vec2 v) {
    return Json::array({number_json(v.x), number_json(v.y)});
}

Json vec_json(glm::vec3 v) {
    return Json::array({number_json(v.x), number_json(v.y), number_json(v.z)});
}

Json vec_json(glm::vec4 v) {
    return Json::array({number_json(v.x), number_json(v.y), number_json(v.z), number_json(v.w)});
}

// Written as x, y, z, w, although glm::quat's constructor takes w first; the identity comes out as
// 0, 0, 0, 1.
Json quat_json(glm::quat q) {
    return Json::array({number_json(q.x), number_json(q.y), number_json(q.z), number_json(q.w)});
}

} // namespace

Json number_json(double value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) return nullptr;
    const auto narrow = static_cast<float>(value);
    // A double that no float equals, such as 0.1 itself, is returned as it is; 0.1f widened to
    // double goes on to be shortened.
    if (static_cast<double>(narrow) != value) return value;
    // Fields are floats: printing the widened double would show its binary tail (0.10000000149011612).
    // The double nearest to the float's shortest text prints as that text.
    const std::string text = number_text(narrow);
    // Starts as value because from_chars leaves its target unchanged when it fails.
    double shortest = value;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

Json value_json(const Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, double>) {
                return number_json(v);
            } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                                 std::is_same_v<T, glm::vec4>) {
                return vec_json(v);
            } else if constexpr (std::is_same_v<T, glm::quat>) {
                return quat_json(v);
            } else if constexpr (std::is_same_v<T, ObjectRef>) {
                // An empty reference gives null here, both casts of null give null, and the reply
                // is null. A component is shown as the node it sits on.
                Object* target = v.get();
                if (auto* node = dynamic_cast<Node*>(target)) return node_json(*node);
                if (auto* component = dynamic_cast<Component*>(target)) return node_json(component->node());
                return nullptr;
            } else if constexpr (std::is_same_v<T, ValueList>) {
                Json list = Json::array();
                for (const Value& item : v)
                    list.push_back(value_json(item));
                return list;
            } else {
                // The other types convert to Json directly; a new Value type without such a
                // conversion fails to compile here.
                return v;
            }
        },
        value.storage());
}

// The keys from text onwards appear only when the node has the matching component, so a missing
// key means there is none.
Json node_json(const Node& node) {
    Json json;
    json["name"] = node.name();
    json["tag"] = node.tag();
    json["active"] = node.active_self();
    json["activeInHierarchy"] = node.active_in_hierarchy();
    json["path"] = node.path();
    json["position"] = vec_json(node.position());
    json["rotation"] = quat_json(node.rotation());
    // The local scale, so a parent's scale does not show in it.
    json["scale"] = vec_json(node.local().scale);
    // An InputField wins over a Text on the same node.
    if (const auto* field = node.get_component<InputField>())
        json["text"] = field->text();
    else if (const auto* text = node.get_component<Text>())
        json["text"] = text->text;
    if (const auto* image = node.get_component<Image>()) json["fill"] = number_json(image->fill_amount());
    if (const auto* button = node.get_component<Button>()) json["interactable"] = button->interactable;
    if (const auto* collider = node.get_component<BoxCollider>())
        json["colliderEnabled"] = collider->enabled();
    if (const auto* animator = node.get_component<Animator>()) {
        // Made an object explicitly, so an animator without parameters prints {} and not null.
        Json parameters = Json::object();
        for (const auto& [name, value] : animator->values())
            parameters[name] = value;
        json["animator"] = parameters;
    }
    return json;
}

// Calls itself for each child, so the result nests as deep as the scene does. The explicit arrays
// print as [] when a node has no components or children.
Json tree_json(const Node& node) {
    Json components = Json::array();
    for (const auto& component : node.components())
        components.push_back(component->type_info().name);
    Json children = Json::array();
    for (const auto& child : node.children())
        children.push_back(tree_json(*child));
    Json json;
    json["name"] = node.name();
    json["active"] = node.active_self();
    json["components"] = std::move(components);
    json["children"] = std::move(children);
    return json;
}

std::string json_line(const Json& json) {
    // An indent of -1 keeps the text on one line, and replace substitutes invalid UTF-8 where the
    // default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace yearling
