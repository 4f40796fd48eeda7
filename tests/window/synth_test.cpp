// Synthesised sounds: every clip the scenes play has a recipe, sounds, stays in range and is the same
// each time; music loops run for bars, effects are short.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/window/core/synth.hpp"

namespace yearling::testing {
namespace {

// Turns sample counts into seconds below: a clip of 4410 samples lasts 0.2 s.
constexpr int kRate = 22050;

// Squaring keeps positive and negative swings from cancelling, as they would in a plain mean. An
// empty clip gives 0, so it fails the loudness check instead of dividing by zero.
double rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

void collect_clips(const nlohmann::json& value, std::set<std::string>& clips) {
    if (value.is_object()) {
        // The key is looked for before it is read, since indexing a const object by a missing key
        // is undefined.
        if (value.value("type", "") == "AudioSource" && value.contains("clip") && value["clip"].is_string())
            clips.insert(value["clip"].get<std::string>());
        // A matched object is searched too, as are its siblings, so nesting depth does not matter.
        for (const auto& item : value.items())
            collect_clips(item.value(), clips);
    } else if (value.is_array()) {
        for (const auto& item : value)
            collect_clips(item, clips);
    }
}

TEST(Synth, EveryClipTheScenesPlayHasARecipe) {
    std::set<std::string> clips;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(YEARLING_CONTENT_DIR) / "scenes")) {
        std::ifstream in(entry.path());
        // With exceptions off, a file that does not parse gives a discarded value, neither object
        // nor array, which adds no clips.
        collect_clips(nlohmann::json::parse(in, nullptr, false), clips);
    }
    // With an empty set the loop below would pass without checking anything.
    ASSERT_FALSE(clips.empty());
    for (const std::string& clip : clips)
        EXPECT_TRUE(is_known_clip(clip)) << clip;
}

TEST(Synth, ClipsSoundWithinRangeForTheirKindOfLength) {
    struct Case {
        const char* clip;
        double min_seconds;
        double max_seconds;
    } cases[] = {{"coin", 0.2, 1.0},        {"success", 0.5, 2.0},       {"failure", 0.8, 2.5},
                 {"eat", 0.2, 1.0},         {"hit", 0.05, 0.5},          {"angry", 0.4, 1.5},
                 {"bear_attack", 0.2, 1.0}, {"bear_die", 0.4, 1.5},      {"fox_attack", 0.2, 1.0},
                 {"pig_die", 0.4, 1.5},     {"menu_music", 6.0, 12.0},   {"gameplay_music", 5.0, 12.0},
                 {"step", 0.2, 0.6},        {"ghost_pick", 0.3, 0.8},    {"plant_pick", 0.15, 0.5},
                 {"power_pick", 0.3, 0.9},  {"no_such_sound", 0.05, 0.3}};
    for (const Case& c : cases) {
        const std::vector<float> samples = synthesize_clip(c.clip, kRate);
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, c.min_seconds) << c.clip;
        EXPECT_LE(seconds, c.max_seconds) << c.clip;
        EXPECT_GT(rms(samples), 0.01) << c.clip << " is silent";
        // Written as two comparisons joined by "and", this also fails for NaN. The first bad
        // sample ends the test rather than reporting thousands.
        for (float s : samples)
            ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << c.clip;
        // Exact equality, with no tolerance: a recipe's noise may not depend on earlier calls.
        EXPECT_EQ(samples, synthesize_clip(c.clip, kRate)) << c.clip << " differs from one run to the next";
    }
}

TEST(Synth, AnimalsSoundDifferentAndUnknownClipsAreNotKnown) {
    EXPECT_NE(synthesize_clip("bear_attack", kRate), synthesize_clip("fox_attack", kRate));
    EXPECT_NE(synthesize_clip("deer_attack", kRate), synthesize_clip("deer_die", kRate));
    // A known animal with an unknown action, the reverse, and an action without an animal must
    // each be refused.
    for (const char* clip : {"", "dragon_attack", "bear_dance", "_attack"})
        EXPECT_FALSE(is_known_clip(clip)) << clip;
    // Even 0.2 s would be only 2 samples at this rate.
    EXPECT_TRUE(synthesize_clip("coin", 10).empty()); // no rate, no sound
}

TEST(Synth, EachKindOfPickUpHasItsOwnSound) {
    // Comparing pointers is enough to skip a clip against itself, as both loops walk this one
    // array.
    const char* clips[] = {"coin", "step", "ghost_pick", "plant_pick", "power_pick", "hit"};
    for (const char* a : clips)
        for (const char* b : clips)
            if (a != b) {
                EXPECT_NE(synthesize_clip(a, kRate), synthesize_clip(b, kRate)) << a << " and " << b;
            }
}

} // namespace
} // namespace yearling::testing
