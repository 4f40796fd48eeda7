#pragma once
// AudioSource: a sound or music loop on a node, played through the engine's audio output.
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class AudioSource final : public BehaviourOf<AudioSource> {
public:
    static constexpr const char* type_name = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& type);

    std::string clip; // a synthesised sound's name: "coin", "success", "menu_music", ...
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play(); // from the start; a muted source starts silent
    void Stop();
    bool is_playing() const;
    float volume() const { return volume_; }
    void set_volume(float volume); // clamped to 0..1
    void set_mute(bool muted);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    float volume_ = 1.0f;
    unsigned voice_ = 0;
};

} // namespace yearling
