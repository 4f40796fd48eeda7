#pragma once
// UiFonts: DejaVu Sans in a few pixel sizes in ImGui's atlas, rebuilt when the UI scale changes, so a
// text is drawn from the nearest size up rather than blown up from a small one.
#include <array>

struct ImFont;

namespace yearling {

class UiFonts {
public:
    void build(float scale);                 // for window pixels per canvas unit; needs an ImGui context
    bool needs_rebuild(float scale) const;   // the scale moved enough to blur the current atlas
    ImFont* game(float pixels) const;        // bold, for game texts, the nearest size at or above pixels
    ImFont* plain() const { return plain_; } // regular, for the help panel
    ImFont* mono() const { return mono_; }   // for the console

private:
    static constexpr std::array<float, 6> kSizes{16.0f, 22.0f, 30.0f, 40.0f, 56.0f, 84.0f};
    std::array<ImFont*, kSizes.size()> game_{};
    ImFont* plain_ = nullptr;
    ImFont* mono_ = nullptr;
    float scale_ = 0.0f;
};

} // namespace yearling
