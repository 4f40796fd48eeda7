#pragma once
// TextTyper: types the story text of its node's text widget out letter by letter, and shows the OK button
// one second after typing starts.
#include <string>

#include "platform/core/reflection.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class TextTyper final : public BehaviourOf<TextTyper> {
public:
    static constexpr const char* type_name = "TextTyper";
    static void describe(TypeBuilder<TextTyper>& type);

    float letterPause = 0.0f; // seconds between two letters
    Handle<AudioSource> MusicBg;
    Handle<Node> okbutton;

    void StartTyping(); // from the start of the story; again while typing starts over with the whole story

protected:
    void start() override;

private:
    void OkBtnActive();
    void MusicPlay();
    Sequence TypeText();

    std::string message;
    Handle<Text> textComp;
    SequenceId typing_;
    bool typing_running_ = false;
};

// The length in bytes of the UTF-8 character that starts at text[at]; a stray byte counts as one.
std::size_t utf8_character_length(const std::string& text, std::size_t at);

} // namespace yearling
