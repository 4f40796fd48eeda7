/*
 * Plays synthesised clips as voices mixed into one mono float stream. The game's calls add and
 * alter entries in voices_, while SDL's audio thread runs callback and mix over the same list, so
 * those calls hold the device lock. Samples are made once per clip at the device's rate and shared
 * by the voices that play them. If no device opens, the same path runs on the dummy driver.
 */
#include "app/window/sdl_audio_output.hpp"

#include <algorithm>
#include <cstring>

#include "app/window/core/synth.hpp"
#include "platform/core/log.hpp"

namespace yearling {

namespace {

// Only the frequency may differ from the request; SDL converts format and channels itself, so mix
// can count on mono floats. The rate obtained comes back in have.
SDL_AudioDeviceID open_device(SDL_AudioSpec& have, void* self, void (*callback)(void*, Uint8*, int)) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = self;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

} // namespace

SdlAudioOutput::SdlAudioOutput(Log& log) : log_(log) {
    SDL_AudioSpec have{};
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device_ = open_device(have, this, &SdlAudioOutput::callback);
        if (device_ == 0) why = SDL_GetError();
    } else {
        why = SDL_GetError();
    }
    // The reason was copied into why beforehand, since later SDL calls can overwrite the error
    // text.
    if (device_ == 0) {
        // No sound card (or no server): SDL's dummy driver keeps time without a speaker.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            device_ = open_device(have, this, &SdlAudioOutput::callback);
        dummy_ = true;
        log_.write("audio: no usable sound device (" + why + "); the game runs silent");
    }
    if (device_ != 0) {
        // The rate is settled before any clip is synthesised. SDL opens devices paused, so the
        // callback starts only with the next call.
        rate_ = have.freq > 0 ? have.freq : 44100;
        SDL_PauseAudioDevice(device_, 0);
    }
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device ends the callbacks, which must happen before voices_ is destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    static_cast<SdlAudioOutput*>(self)->mix(out, static_cast<std::size_t>(bytes) / sizeof(float));
}

// SDL holds the device lock while its callback runs, so no locking is needed here.
void SdlAudioOutput::mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : voices_) {
        if (!voice.playing || !voice.samples || voice.samples->empty()) continue;
        const std::vector<float>& samples = *voice.samples;
        for (std::size_t i = 0; i < count; ++i) {
            // Tested before the read: a looping clip of 1000 samples wraps at i = 1000 and fills
            // the other 24 of a 1024 buffer. A one-shot of exactly 1024 still counts as playing
            // until the next callback.
            if (voice.at >= samples.size()) {
                if (!voice.loop) {
                    voice.playing = false;
                    break;
                }
                voice.at = 0;
            }
            out[i] += samples[voice.at++] * voice.volume;
        }
    }
    // The 0.8 leaves headroom: a sum of 1.2 comes out as 0.96, while 1.5 would be 1.2 and is
    // clamped to 1.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i] * 0.8f, -1.0f, 1.0f);
}

std::shared_ptr<const std::vector<float>> SdlAudioOutput::clip_samples(std::string_view clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    if (!is_known_clip(clip) && unknown_logged_.emplace(clip).second)
        log_.write("audio: no sound is made for clip \"" + std::string(clip) +
                   "\"; a soft blip plays instead");
    // An unknown clip is cached under its own name too, so it is synthesised once like the rest.
    auto samples = std::make_shared<const std::vector<float>>(synthesize_clip(clip, rate_));
    clips_.emplace(std::string(clip), samples);
    return samples;
}

VoiceId SdlAudioOutput::play(std::string_view clip, float volume, bool loop) {
    // Synthesis is done before taking the lock, so a slow first use does not hold up the audio
    // thread.
    auto samples = clip_samples(clip);
    const VoiceId id = next_id_++;
    if (device_ != 0) SDL_LockAudioDevice(device_);
    // Finished voices are removed here, not in the audio thread; until the next play they stay
    // listed as not playing.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.playing; }),
                  voices_.end());
    voices_.push_back({id, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop});
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    return id;
}

void SdlAudioOutput::stop(VoiceId voice) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.playing = false;
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::set_volume(VoiceId voice, float volume) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

// An id that was never issued, or whose voice has been removed, reads as not playing.
bool SdlAudioOutput::is_playing(VoiceId voice) const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    bool playing = false;
    for (const Voice& v : voices_)
        if (v.id == voice) playing = v.playing;
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    return playing;
}

} // namespace yearling
