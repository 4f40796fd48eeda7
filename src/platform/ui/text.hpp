#pragma once
// Text: a widget that shows one text.
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class Text final : public ComponentOf<Text> {
public:
    static constexpr const char* type_name = "Text";
    static void describe(TypeBuilder<Text>& type) {
        type.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
    }

    std::string text;
    int fontSize = 24;
    glm::vec4 color{1.0f};
};

} // namespace yearling
