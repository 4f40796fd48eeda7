/*
 * Logs each play in a list that never shrinks, so an id is its index plus one and stays valid. For
 * an unknown id, stop and set_volume do nothing and is_playing gives false.
 */
#include "platform/services/audio_output.hpp"

namespace yearling {

VoiceId SilentAudio::play(std::string_view clip, float volume, bool loop) {
    // The first voice gets 1, leaving 0 for none.
    const auto id = static_cast<VoiceId>(voices_.size() + 1);
    voices_.push_back({id, std::string(clip), volume, loop, true});
    return id;
}

SilentAudio::Voice* SilentAudio::find(VoiceId voice) {
    return voice >= 1 && voice <= voices_.size() ? &voices_[voice - 1] : nullptr;
}

void SilentAudio::stop(VoiceId voice) {
    if (Voice* v = find(voice)) v->playing = false;
}

void SilentAudio::set_volume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

bool SilentAudio::is_playing(VoiceId voice) const {
    return voice >= 1 && voice <= voices_.size() && voices_[voice - 1].playing;
}

} // namespace yearling
