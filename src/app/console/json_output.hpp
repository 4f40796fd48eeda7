#pragma once
// The JSON the console prints for values, nodes and node trees; keys keep the order written here.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/value.hpp"

namespace yearling {

class Node;

using Json = nlohmann::ordered_json;

Json number_json(double value);      // a float-valued number as its shortest float text: 0.1f -> 0.1
Json value_json(const Value& value); // node and component references as their node's object, gone: null
// {"name","tag","active","activeInHierarchy","path","position","rotation","scale"} plus "text", "fill",
// "interactable", "colliderEnabled" where the node has a text, image, button or box collider.
Json node_json(const Node& node);
Json tree_json(const Node& node);        // {"name","active","components":[class names],"children":[...]}
std::string json_line(const Json& json); // compact, one line; bad UTF-8 in texts is replaced, not thrown

} // namespace yearling
