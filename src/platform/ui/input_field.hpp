#pragma once
// InputField: a widget holding text the player types, cut to its character limit (0: no limit).
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class InputField final : public ComponentOf<InputField> {
public:
    static constexpr const char* type_name = "InputField";
    static void describe(TypeBuilder<InputField>& type) {
        type.property<std::string>("text", &InputField::text, &InputField::set_text)
            .field("characterLimit", &InputField::characterLimit);
    }

    const std::string& text() const { return text_; }
    void set_text(std::string text); // applies the limit in whole UTF-8 characters

    int characterLimit = 0;

private:
    std::string text_;
};

} // namespace yearling
