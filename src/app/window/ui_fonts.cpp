/*
 * Fills ImGui's font atlas for one UI scale and picks the font for a wanted pixel size from it.
 * build comes first, and again whenever needs_rebuild says so.
 */
#include "app/window/ui_fonts.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

namespace yearling {

namespace {
const std::string kFontDir = YEARLING_FONT_DIR;
} // namespace

void UiFonts::build(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    // Clearing frees the old fonts, so pointers got from game, plain or mono before a build must
    // not be kept.
    io.Fonts->Clear();
    scale_ = scale;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    // Latin-1 and general punctuation cover the game's texts (accents, dashes, quotes).
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        // At scale 0.3 the 16 size rounds to 5 and is raised to 8.
        const float pixels = std::max(8.0f, std::round(kSizes[i] * scale));
        game_[i] = io.Fonts->AddFontFromFileTTF((kFontDir + "/DejaVuSans-Bold.ttf").c_str(), pixels, &config,
                                                kRanges);
    }
    const float ui = std::max(12.0f, std::round(20.0f * std::max(scale, 0.75f)));
    plain_ = io.Fonts->AddFontFromFileTTF((kFontDir + "/DejaVuSans.ttf").c_str(), ui, &config, kRanges);
    mono_ = io.Fonts->AddFontFromFileTTF((kFontDir + "/DejaVuSansMono.ttf").c_str(), ui * 0.85f, &config,
                                         kRanges);
    // Without the files the default font still draws every text, only plainer.
    if (!plain_) plain_ = io.Fonts->AddFontDefault();
    // Plain is settled first because mono and the game sizes fall back to it.
    if (!mono_) mono_ = plain_;
    for (ImFont*& font : game_)
        if (!font) font = plain_;
    io.FontDefault = plain_;
    io.Fonts->Build();
}

bool UiFonts::needs_rebuild(float scale) const {
    // From scale 1, 1.05 keeps the atlas and 1.1 rebuilds it.
    return scale_ <= 0.0f || std::abs(scale - scale_) / scale_ > 0.08f;
}

ImFont* UiFonts::game(float pixels) const {
    // Relies on kSizes ascending. The 2% slack at scale 1 lets 22.4 use the 22 font, while 23 goes
    // to 30; beyond the largest, the last is used.
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i] * scale_ >= pixels * 0.98f) return game_[i];
    return game_.back();
}

} // namespace yearling
