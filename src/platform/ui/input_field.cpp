/*
 * Stores the field's text after cutting it to the limit in a single pass over its UTF-8 bytes.
 */
#include "platform/ui/input_field.hpp"

namespace yearling {

void InputField::set_text(std::string text) {
    if (characterLimit > 0) {
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if ((byte & 0xC0) == 0x80) continue; // continuation byte of the same character
            // With a limit of 2, "aéb" is cut at i = 3, keeping both bytes of é.
            if (characters == static_cast<std::size_t>(characterLimit)) {
                text.resize(i);
                break;
            }
            ++characters;
        }
    }
    text_ = std::move(text);
}

} // namespace yearling
