/*
 * Bakes value noise into bytes. Each texel samples lattice_noise at its centre, which blends
 * hashed values from the four surrounding lattice corners; wrapping the corners is what makes
 * opposite edges of the texture meet.
 */
#include "app/window/core/noise_texels.hpp"

#include <cmath>

namespace yearling {

namespace {

// Rounding down rather than toward zero keeps the result from going negative: -0.25 gives 0.75.
float fract(float v) {
    return v - std::floor(v);
}

// The corner values: a hash without sin() of the lattice point, wrapped so that the noise tiles.
float corner(int x, int y) {
    // The remainder keeps the sign of x in C++, hence the added kNoiseCells: -1 becomes 63, and 64
    // becomes 0.
    const auto px = static_cast<float>(((x % kNoiseCells) + kNoiseCells) % kNoiseCells);
    const auto py = static_cast<float>(((y % kNoiseCells) + kNoiseCells) % kNoiseCells);
    float qx = fract(px * 0.1031f);
    float qy = fract(py * 0.1031f);
    float qz = fract(px * 0.1031f);
    const float d = qx * (qy + 33.33f) + qy * (qz + 33.33f) + qz * (qx + 33.33f);
    qx += d;
    qy += d;
    qz += d;
    return fract((qx + qy) * qz);
}

} // namespace

float lattice_noise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    // The smooth curve is flat at 0 and 1, so neighbouring cells join without a crease; a quarter
    // of the way across weighs 0.15625.
    const float ux = tx * tx * (3.0f - 2.0f * tx);
    const float uy = ty * ty * (3.0f - 2.0f * ty);
    const float bottom = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * ux;
    const float top = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * ux;
    return bottom + (top - bottom) * uy;
}

std::vector<std::uint8_t> noise_texels() {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kNoiseTexels) * kNoiseTexels);
    constexpr float kStep = 1.0f / static_cast<float>(kNoiseTexelsPerCell);
    for (int j = 0; j < kNoiseTexels; ++j)
        for (int i = 0; i < kNoiseTexels; ++i) {
            // The half puts the sample at the texel's centre: with 4 texels a cell, the first
            // column samples x = 0.125 and the last 63.875, whose right-hand corners wrap to
            // column 0.
            const float v =
                lattice_noise((static_cast<float>(i) + 0.5f) * kStep, (static_cast<float>(j) + 0.5f) * kStep);
            // Clamped before scaling so that rounding stays within a byte; 0.5 is stored as 128.
            texels[static_cast<std::size_t>(j) * kNoiseTexels + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
        }
    return texels;
}

} // namespace yearling
