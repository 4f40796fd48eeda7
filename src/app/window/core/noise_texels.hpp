#pragma once
// NoiseTexels: smooth value noise baked into a small square texture that tiles without a seam, for the
// surface patterns: one bilinear look-up a pixel instead of four hashes and their blend. The lattice repeats
// every kNoiseCells cells; each cell spans kNoiseTexelsPerCell texels, so the bilinear steps between texels
// stay finer than the noise's own smooth curve.
#include <cstdint>
#include <vector>

namespace yearling {

inline constexpr int kNoiseCells = 64;
inline constexpr int kNoiseTexelsPerCell = 4;
inline constexpr int kNoiseTexels = kNoiseCells * kNoiseTexelsPerCell; // the texture's side

// The noise at a point of lattice space (x, y), 0..1, periodic in both with kNoiseCells.
float lattice_noise(float x, float y);
// kNoiseTexels * kNoiseTexels bytes, row by row: texel (i, j) holds the noise at its centre.
std::vector<std::uint8_t> noise_texels();

} // namespace yearling
