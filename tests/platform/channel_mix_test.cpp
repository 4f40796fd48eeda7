// The player's volumes laid over the audio output: music and effects each scaled by their own slider,
// voices already playing following a change.
#include "platform/services/channel_mix.hpp"

#include <gtest/gtest.h>

namespace yearling {
namespace {

TEST(ChannelMix, ClipsFallOnTheirChannelAndPlayAtTheirShare) {
    EXPECT_EQ(channel_of("menu_music"), AudioChannel::Music);
    EXPECT_EQ(channel_of("gameplay_music"), AudioChannel::Music);
    EXPECT_EQ(channel_of("music_box"), AudioChannel::Effects);
    EXPECT_EQ(channel_of("coin"), AudioChannel::Effects);
    SilentAudio out;
    ChannelMix mix(out);
    mix.set_channel_volume(AudioChannel::Music, 0.5f);
    mix.set_channel_volume(AudioChannel::Effects, 0.0f);
    mix.play("menu_music", 0.8f, true);
    mix.play("coin", 1.0f, false);
    ASSERT_EQ(out.voices().size(), 2u);
    EXPECT_FLOAT_EQ(out.voices()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(out.voices()[1].volume, 0.0f);
}

TEST(ChannelMix, MovingAChannelChangesItsPlayingVoicesOnly) {
    SilentAudio out;
    ChannelMix mix(out);
    const VoiceId music = mix.play("menu_music", 0.8f, true);
    const VoiceId coin = mix.play("coin", 0.5f, false);
    mix.set_channel_volume(AudioChannel::Music, 0.25f);
    EXPECT_FLOAT_EQ(out.voices()[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(out.voices()[1].volume, 0.5f);
    // The voice's own volume is kept apart from the channel's: raising the channel again restores it.
    mix.set_volume(music, 0.4f);
    EXPECT_FLOAT_EQ(out.voices()[0].volume, 0.1f);
    mix.set_channel_volume(AudioChannel::Music, 1.0f);
    EXPECT_FLOAT_EQ(out.voices()[0].volume, 0.4f);
    mix.set_channel_volume(AudioChannel::Music, 7.0f); // clamped
    EXPECT_FLOAT_EQ(mix.channel_volume(AudioChannel::Music), 1.0f);
    mix.stop(coin);
    EXPECT_FALSE(mix.is_playing(coin));
}

TEST(ChannelMix, ManyShortSoundsDoNotPileUp) {
    SilentAudio out; // never ends a one-shot by itself
    ChannelMix mix(out);
    const VoiceId music = mix.play("menu_music", 1.0f, true);
    for (int i = 0; i < 5000; ++i)
        mix.play("coin", 1.0f, false);
    mix.set_channel_volume(AudioChannel::Music, 0.5f); // the looping voice is still followed
    EXPECT_FLOAT_EQ(out.voices()[music - 1].volume, 0.5f);
}

} // namespace
} // namespace yearling
