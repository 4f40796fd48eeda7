/*
 * Plays a clip through the engine's audio output, holding at most one voice id at a time, with 0
 * for none. Play replaces the held voice, disabling stops it, and the volume and mute setters pass
 * their result on to it.
 */
#include "platform/devices/audio_source.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/services/audio_output.hpp"

namespace yearling {

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    // Clip and loop are read only when Play runs, so changing them does not touch a voice already
    // started.
    type.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property<bool>(
            "mute", [](const AudioSource& a) { return a.mute; }, &AudioSource::set_mute)
        .property<float>("volume", &AudioSource::volume, &AudioSource::set_volume)
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    Stop();
    voice_ = engine().audio().play(clip, mute ? 0.0f : volume_, loop);
}

void AudioSource::Stop() {
    if (voice_ != 0) engine().audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const {
    return voice_ != 0 && engine().audio().is_playing(voice_);
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // While muted, the new volume is kept but 0 is sent; unmuting sends the kept one.
    if (voice_ != 0) engine().audio().set_volume(voice_, mute ? 0.0f : volume_);
}

void AudioSource::set_mute(bool muted) {
    mute = muted;
    if (voice_ != 0) engine().audio().set_volume(voice_, mute ? 0.0f : volume_);
}

void AudioSource::on_enable() {
    if (playOnAwake) Play();
}

void AudioSource::on_disable() {
    Stop();
}

} // namespace yearling
