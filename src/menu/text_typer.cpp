/*
 * Types the text of its node's Text widget out one character at a time. start() schedules
 * StartTyping, which saves the text in message, empties the widget and runs TypeText to refill it.
 * The OK button appears on a timer of its own, whether or not the typing has ended.
 */
#include "menu/text_typer.hpp"

#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void TextTyper::describe(TypeBuilder<TextTyper>& type) {
    using T = TextTyper;
    type.field("letterPause", &T::letterPause)
        .field("message", &T::message)
        .field("textComp", &T::textComp)
        .field("MusicBg", &T::MusicBg)
        .field("okbutton", &T::okbutton);
    type.operation("StartTyping", &T::StartTyping)
        .operation("OkBtnActive", &T::OkBtnActive)
        .operation("MusicPlay", &T::MusicPlay);
}

void TextTyper::start() {
    invoke("StartTyping", 0.01);
}

void TextTyper::StartTyping() {
    textComp = node().get_component<Text>();
    Text* widget = textComp.get();
    if (!widget) {
        log().write("TextTyper: no text widget on " + node().path());
        return;
    }
    // Mid-typing the widget holds only part of the story: keep the whole one and start over.
    if (typing_running_) {
        // The old sequence must stop first, or two would append to the same widget.
        stop_sequence(typing_);
    } else {
        message = widget->text;
    }
    widget->text.clear();
    // Set before the sequence starts, since TypeText clears it at its end, which an empty message
    // reaches without a wait.
    typing_running_ = true;
    typing_ = start_sequence(TypeText());
    invoke("OkBtnActive", 1.0);
}

Sequence TextTyper::TypeText() {
    // One wait per character; a character is never split, so the widget always holds valid UTF-8.
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t length = utf8_character_length(message, at);
        if (Text* widget = textComp.get()) widget->text.append(message, at, length);
        at += length;
        co_await wait(letterPause);
    }
    typing_running_ = false;
}

void TextTyper::OkBtnActive() {
    set_shown(okbutton, true);
}

void TextTyper::MusicPlay() {
    if (AudioSource* music = MusicBg.get()) music->Play();
}

// Returns at least 1, so the loop in TypeText advances even over malformed bytes. The bytes C3 A9
// give 2; a lone C3 at the end gives 1.
std::size_t utf8_character_length(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

} // namespace yearling
