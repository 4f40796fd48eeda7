#pragma once
// SdlAudioOutput: the engine's audio output on an SDL audio device. Clips are synthesised on first use and
// kept; voices are mixed in SDL's audio thread. With no usable device it opens SDL's silent "dummy" driver
// and says so once in the log, so the game runs the same without sound.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/services/audio_output.hpp"

namespace yearling {

class Log;

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(Log& log);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId play(std::string_view clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    bool silent() const { return device_ == 0 || dummy_; } // no sound reaches a speaker

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t at = 0;
        float volume;
        bool loop;
        bool playing = true;
    };
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, std::size_t count);
    std::shared_ptr<const std::vector<float>> clip_samples(std::string_view clip);

    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    bool dummy_ = false;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> clips_;
    std::set<std::string, std::less<>> unknown_logged_;
    std::vector<Voice> voices_; // guarded by the device lock
    VoiceId next_id_ = 1;
};

} // namespace yearling
