#pragma once
// Synth: every sound of the game made in code, as mono samples in -1..1. Effects are short notes and
// sweeps; the menu and gameplay music are loops of a few bars; each animal has its attack and its fall.
#include <string_view>
#include <vector>

namespace yearling {

bool is_known_clip(std::string_view clip); // a clip this synth has a recipe for
std::vector<float> synthesize_clip(std::string_view clip, int sample_rate); // an unknown clip: a soft blip;
                                                                            // a rate below 1000 gives nothing
} // namespace yearling
