/*
 * Turns a clip name into audio samples in two steps. First recipe maps the name to a list of
 * notes, either written out in place, built by music from MIDI numbers, or built by animal_sound
 * for names such as fox_attack. Then render mixes that list into one buffer at the requested rate.
 * An empty list means the name is unknown: is_known_clip reports it, and synthesize_clip puts a
 * short blip in its place. Nothing changes between calls, so the same name and rate give the same
 * samples.
 */
#include "app/window/core/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>

namespace yearling {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

enum class Wave { Sine, Square, Saw, Triangle };

double wave(Wave shape, double phase) { // phase in cycles
    // Only the fraction of the phase counts, so it may grow without limit; floor also brings a
    // negative phase into 0..1.
    const double f = phase - std::floor(phase);
    switch (shape) {
    case Wave::Sine:
        return std::sin(kTau * f);
    case Wave::Square:
        // The square swings to 0.6 while the other shapes reach 1, as it sounds louder at an equal
        // peak.
        return f < 0.5 ? 0.6 : -0.6;
    case Wave::Saw:
        return 2.0 * f - 1.0;
    case Wave::Triangle:
        // Starts at 1, reaches -1 at half a cycle and climbs back. The envelope in render starts
        // at zero, which hides the jump.
        return 4.0 * std::abs(f - 0.5) - 1.0;
    }
    return 0.0;
}

// A small deterministic noise source: the same clip sounds the same every time.
class Noise {
public:
    double next() {
        // A 64-bit linear congruential step; the unsigned overflow is intended and wraps modulo
        // 2^64.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fit a double exactly. Dividing by 2^53 gives 0 up to but not including
        // 1, which is then stretched to -1..1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

struct Note {
    double start;   // seconds
    double length;  // seconds
    double from_hz; // pitch sweeps from..to over the note
    double to_hz;
    double volume;
    Wave shape;
    double noise = 0.0; // share of noise mixed in
};

// Notes may overlap and come in any order, since each is added onto the buffer from its own start
// time.
std::vector<float> render(const std::vector<Note>& notes, int rate) {
    double end = 0.0;
    for (const Note& n : notes)
        end = std::max(end, n.start + n.length);
    // The extra sample covers the truncation and keeps the buffer from being empty even for an
    // empty list.
    std::vector<float> out(static_cast<std::size_t>(end * rate) + 1, 0.0f);
    // One source serves the whole clip and moves on at every sample, even for notes with no noise,
    // so adding or reordering notes changes the noise heard in those after them.
    Noise noise;
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * rate);
        const auto count = static_cast<std::size_t>(n.length * rate);
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Runs from 0 to just under 1 over the note. It drives the pitch sweep, the decay to
            // about 5% (exp(-3)) and the closing fade over the last twentieth.
            const double u = t / n.length;
            const double hz = n.from_hz + (n.to_hz - n.from_hz) * u;
            // The phase is summed step by step because the pitch moves. Using hz * t instead would
            // overshoot: a sweep from 100 to 200 Hz would end sounding like 300 Hz.
            phase += hz / rate;
            // A quick attack and an exponential fall keep notes from clicking.
            const double envelope =
                std::min(1.0, t / 0.008) * std::exp(-3.0 * u) * std::min(1.0, (1.0 - u) / 0.05);
            const double sample = wave(n.shape, phase) * (1.0 - n.noise) + noise.next() * n.noise;
            out[first + i] += static_cast<float>(sample * envelope * n.volume);
        }
    }
    // Overlapping notes can add up past full scale, so the limit is applied once, after the whole
    // mix.
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

// Note 69 is 440 Hz and twelve notes double the pitch, so 72 gives 440 * 2^(3/12), about 523 Hz.
double midi_hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A loop of bars: a melody over a bass line and a soft pad, in steps of one eighth note.
std::vector<Note> music(const std::vector<int>& melody, const std::vector<int>& bass, double step, Wave lead,
                        double volume) {
    std::vector<Note> notes;
    // A 0 is a rest: it takes up its step but adds no note. Each lead note lasts 1.8 steps, so it
    // rings on into the next one.
    for (std::size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > 0)
            notes.push_back({static_cast<double>(i) * step, step * 1.8, midi_hz(melody[i]),
                             midi_hz(melody[i]), 0.22 * volume, lead});
    // A bass entry spans four melody steps, so the bass list needs a quarter as many entries as
    // the melody: 8 against 32 in the loops below.
    for (std::size_t i = 0; i < bass.size(); ++i)
        if (bass[i] > 0)
            notes.push_back({static_cast<double>(i) * step * 4.0, step * 3.9, midi_hz(bass[i]),
                             midi_hz(bass[i]), 0.25 * volume, Wave::Triangle});
    return notes;
}

struct AnimalVoice {
    double hz;
    Wave shape;
    double noise;
};

// The transparent std::less<> lets find take a string_view without building a std::string. The
// table is built on the first call.
const std::map<std::string, AnimalVoice, std::less<>>& animal_voices() {
    static const std::map<std::string, AnimalVoice, std::less<>> kVoices{
        {"bear", {85.0, Wave::Saw, 0.45}},     {"deer", {520.0, Wave::Triangle, 0.1}},
        {"pig", {220.0, Wave::Square, 0.2}},   {"fox", {700.0, Wave::Saw, 0.15}},
        {"horse", {330.0, Wave::Saw, 0.1}},    {"rabbit", {900.0, Wave::Sine, 0.2}},
        {"sheep", {380.0, Wave::Square, 0.1}}, {"ibex", {450.0, Wave::Square, 0.12}},
        {"moose", {120.0, Wave::Saw, 0.3}}};
    return kVoices;
}

// Pitches are multiples of the voice's own, so one table row serves both sounds. A horse at 330 Hz
// falls from 396 to 165 Hz when it dies, with a sine starting an octave below.
std::vector<Note> animal_sound(const AnimalVoice& v, bool dies) {
    if (dies) // a falling cry
        return {{0.0, 0.7, v.hz * 1.2, v.hz * 0.5, 0.5, v.shape, v.noise},
                {0.05, 0.6, v.hz * 0.6, v.hz * 0.3, 0.3, Wave::Sine, 0.0}};
    // An attack: two sharp, rising barks.
    return {{0.0, 0.18, v.hz, v.hz * 1.4, 0.55, v.shape, v.noise},
            {0.2, 0.25, v.hz * 1.1, v.hz * 1.6, 0.5, v.shape, v.noise}};
}

// Whole names are compared first, so names such as ghost_pick and menu_music return before the
// split at the underscore is tried.
std::vector<Note> recipe(std::string_view clip) {
    if (clip == "coin")
        return {{0.0, 0.08, 988, 988, 0.5, Wave::Square}, {0.07, 0.3, 1319, 1319, 0.5, Wave::Square}};
    if (clip == "success")
        return {{0.0, 0.16, 523, 523, 0.4, Wave::Triangle},
                {0.14, 0.16, 659, 659, 0.4, Wave::Triangle},
                {0.28, 0.16, 784, 784, 0.4, Wave::Triangle},
                {0.42, 0.6, 1047, 1047, 0.45, Wave::Triangle}};
    if (clip == "failure")
        return {{0.0, 0.3, 392, 370, 0.4, Wave::Saw},
                {0.3, 0.3, 349, 330, 0.4, Wave::Saw},
                {0.6, 0.8, 311, 262, 0.45, Wave::Saw}};
    if (clip == "eat" || clip == "eating")
        return {{0.0, 0.09, 300, 200, 0.35, Wave::Square, 0.6},
                {0.16, 0.09, 280, 190, 0.35, Wave::Square, 0.6},
                {0.32, 0.09, 300, 200, 0.35, Wave::Square, 0.6}};
    if (clip == "hit") return {{0.0, 0.15, 180, 60, 0.6, Wave::Square, 0.5}};
    if (clip == "step") // a tutorial marker reached: two soft bells, a fifth apart
        return {{0.0, 0.25, 784, 784, 0.35, Wave::Triangle}, {0.1, 0.35, 1175, 1175, 0.35, Wave::Triangle}};
    if (clip == "ghost_pick") // an airy rising sweep with a shimmer on top
        return {{0.0, 0.45, 380, 1100, 0.35, Wave::Sine, 0.25},
                {0.18, 0.35, 1568, 1661, 0.2, Wave::Triangle}};
    if (clip == "plant_pick") // a rustle, then a plucked note
        return {{0.0, 0.1, 2400, 1800, 0.25, Wave::Sine, 0.85}, {0.05, 0.22, 660, 600, 0.4, Wave::Triangle}};
    if (clip == "power_pick") // a quick bright arpeggio that rings on
        return {{0.0, 0.09, 1047, 1047, 0.3, Wave::Square},
                {0.07, 0.09, 1319, 1319, 0.3, Wave::Square},
                {0.14, 0.09, 1568, 1568, 0.3, Wave::Square},
                {0.21, 0.4, 2093, 2093, 0.32, Wave::Triangle}};
    if (clip == "angry" || clip == "neigh")
        return {{0.0, 0.5, 620, 420, 0.45, Wave::Saw, 0.1}, {0.45, 0.35, 480, 300, 0.35, Wave::Saw, 0.15}};
    if (clip == "click") return {{0.0, 0.05, 1500, 900, 0.3, Wave::Sine}};
    if (clip == "nicker") // a soft, low flutter: the foal's contented answer to a stroke
        return {{0.0, 0.12, 260, 300, 0.3, Wave::Triangle, 0.05},
                {0.12, 0.12, 240, 290, 0.28, Wave::Triangle, 0.05},
                {0.24, 0.12, 230, 270, 0.25, Wave::Triangle, 0.05},
                {0.36, 0.25, 220, 180, 0.2, Wave::Triangle, 0.05}};
    if (clip == "brush") return {{0.0, 0.25, 900, 500, 0.2, Wave::Sine, 0.9}}; // a dry scrub
    if (clip == "menu_music")
        return music({72, 0, 76, 79, 77, 76, 74, 0, 72, 74, 76, 0, 74, 72, 67, 0,
                      69, 0, 72, 76, 74, 72, 71, 0, 72, 76, 79, 0, 77, 76, 72, 0},
                     {48, 45, 41, 43, 48, 45, 43, 48}, 0.25, Wave::Triangle, 0.8);
    if (clip == "gameplay_music")
        return music({67, 71, 74, 71, 72, 76, 79, 76, 74, 78, 81, 78, 79, 76, 72, 71,
                      67, 71, 74, 79, 76, 72, 74, 71, 72, 74, 76, 78, 79, 0,  74, 0},
                     {43, 48, 50, 43, 43, 48, 50, 43}, 0.2, Wave::Square, 0.7);
    // The split is at the first underscore: fox_attack becomes fox and attack. An unlisted animal
    // or any other ending falls through to the empty list.
    const std::size_t bar = clip.find('_');
    if (bar != std::string_view::npos) {
        const std::string_view animal = clip.substr(0, bar);
        const std::string_view what = clip.substr(bar + 1);
        auto it = animal_voices().find(animal);
        if (it != animal_voices().end() && (what == "attack" || what == "die"))
            return animal_sound(it->second, what == "die");
    }
    return {};
}

} // namespace

bool is_known_clip(std::string_view clip) {
    // Asking recipe itself keeps this answer in step with what synthesize_clip can play.
    return !recipe(clip).empty();
}

std::vector<float> synthesize_clip(std::string_view clip, int sample_rate) {
    if (sample_rate < 1000) return {};
    std::vector<Note> notes = recipe(clip);
    // Without this, render would turn the empty list into a single silent sample.
    if (notes.empty()) notes = {{0.0, 0.1, 660, 660, 0.25, Wave::Sine}};
    return render(notes, sample_rate);
}

} // namespace yearling
