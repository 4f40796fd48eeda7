#pragma once
// AudioOutput: where audio sources send their sounds. The window synthesises them; headless runs and
// tests use SilentAudio, which only keeps track of what would be playing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yearling {

using VoiceId = std::uint32_t; // 0: none

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual VoiceId play(std::string_view clip, float volume, bool loop) = 0; // from the start
    virtual void stop(VoiceId voice) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
};

// Plays nothing; a one-shot clip counts as playing until stopped, a test can end it with finish().
class SilentAudio final : public AudioOutput {
public:
    VoiceId play(std::string_view clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;

    struct Voice {
        VoiceId id;
        std::string clip;
        float volume;
        bool loop;
        bool playing;
    };
    const std::vector<Voice>& voices() const { return voices_; } // every play, in order
    void finish(VoiceId voice) { stop(voice); }

private:
    Voice* find(VoiceId voice);
    std::vector<Voice> voices_;
};

// Sends sounds to the output in use, which a front end may change while the game runs (the window opens a
// device after the engine exists and hands it back before it closes).
class AudioSwitch final : public AudioOutput {
public:
    explicit AudioSwitch(AudioOutput& initial) : out_(&initial) {}
    void use(AudioOutput& out) { out_ = &out; }

    VoiceId play(std::string_view clip, float volume, bool loop) override {
        return out_->play(clip, volume, loop);
    }
    void stop(VoiceId voice) override { out_->stop(voice); }
    void set_volume(VoiceId voice, float volume) override { out_->set_volume(voice, volume); }
    bool is_playing(VoiceId voice) const override { return out_->is_playing(voice); }

private:
    AudioOutput* out_;
};

} // namespace yearling
