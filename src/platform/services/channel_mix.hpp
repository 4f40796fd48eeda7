#pragma once
// ChannelMix: the player's two volume settings laid over an audio output. A clip whose name ends in
// "_music" plays on the music channel, every other clip on the effects channel; a voice's own volume is
// multiplied by its channel's, and moving a channel's volume changes the voices already playing on it.
#include <string_view>
#include <unordered_map>

#include "platform/services/audio_output.hpp"

namespace yearling {

enum class AudioChannel { Music, Effects };
AudioChannel channel_of(std::string_view clip);

class ChannelMix final : public AudioOutput {
public:
    explicit ChannelMix(AudioOutput& out) : out_(out) {}

    void set_channel_volume(AudioChannel channel, float volume); // clamped to 0..1
    float channel_volume(AudioChannel channel) const;

    VoiceId play(std::string_view clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override { return out_.is_playing(voice); }

private:
    struct Voice {
        AudioChannel channel;
        float volume; // its own, before the channel's
        bool loop;
    };
    void forget_finished();

    AudioOutput& out_;
    float music_ = 1.0f;
    float effects_ = 1.0f;
    std::unordered_map<VoiceId, Voice> voices_;
};

} // namespace yearling
