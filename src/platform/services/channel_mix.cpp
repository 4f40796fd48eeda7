#include "platform/services/channel_mix.hpp"

#include <algorithm>
#include <cmath>

namespace yearling {

namespace {

float unit(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

constexpr std::string_view kMusicEnd = "_music";

} // namespace

AudioChannel channel_of(std::string_view clip) {
    const bool music =
        clip.size() >= kMusicEnd.size() && clip.substr(clip.size() - kMusicEnd.size()) == kMusicEnd;
    return music ? AudioChannel::Music : AudioChannel::Effects;
}

float ChannelMix::channel_volume(AudioChannel channel) const {
    return channel == AudioChannel::Music ? music_ : effects_;
}

void ChannelMix::set_channel_volume(AudioChannel channel, float volume) {
    (channel == AudioChannel::Music ? music_ : effects_) = unit(volume);
    for (const auto& [id, voice] : voices_)
        if (voice.channel == channel) out_.set_volume(id, voice.volume * channel_volume(channel));
}

VoiceId ChannelMix::play(std::string_view clip, float volume, bool loop) {
    forget_finished();
    const AudioChannel channel = channel_of(clip);
    const float own = unit(volume);
    const VoiceId id = out_.play(clip, own * channel_volume(channel), loop);
    if (id != 0) voices_[id] = {channel, own, loop};
    return id;
}

void ChannelMix::stop(VoiceId voice) {
    out_.stop(voice);
    voices_.erase(voice);
}

void ChannelMix::set_volume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        out_.set_volume(voice, volume);
        return;
    }
    it->second.volume = unit(volume);
    out_.set_volume(voice, it->second.volume * channel_volume(it->second.channel));
}

// One-shot sounds end on their own; their entries go once the list has grown. An output that never says a
// one-shot ended (a silent one) cannot make the list grow without bound: short sounds are let go first.
void ChannelMix::forget_finished() {
    constexpr std::size_t kKeptBeforeSweep = 64;
    constexpr std::size_t kMostKept = 512;
    if (voices_.size() < kKeptBeforeSweep) return;
    std::erase_if(voices_, [&](const auto& entry) { return !out_.is_playing(entry.first); });
    if (voices_.size() >= kMostKept)
        std::erase_if(voices_, [](const auto& entry) { return !entry.second.loop; });
}

} // namespace yearling
