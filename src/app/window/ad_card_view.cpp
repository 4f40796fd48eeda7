#include "app/window/ad_card_view.hpp"

#include <imgui.h>

#include "app/window/core/ad_card_look.hpp"
#include "app/window/ui_fonts.hpp"
#include "platform/ads/local_ads_provider.hpp"

namespace yearling {

void draw_ad_card(LocalAdsProvider& ads, const UiFonts& fonts, float ui_scale) {
    const std::optional<AdCard> card = ads.card();
    if (!card) return;
    const AdCardLook look = ad_card_look(*card);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), screen, IM_COL32(0, 0, 0, 190));

    const float width = 620.0f * ui_scale;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.09f, 0.13f, 0.22f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.95f, 0.76f, 0.19f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ImVec4(0.95f, 0.76f, 0.19f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18.0f * ui_scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(28.0f * ui_scale, 24.0f * ui_scale));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10.0f * ui_scale, 14.0f * ui_scale));
    ImGui::Begin("##adcard", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(fonts.game(34.0f * ui_scale));
    ImGui::TextWrapped("%s", look.heading.c_str());
    ImGui::PopFont();
    ImGui::PushFont(fonts.plain());
    ImGui::TextWrapped(
        "A message from our sponsor. It plays here in the game: nothing leaves your computer.");
    ImGui::ProgressBar(look.progress, ImVec2(-1.0f, 18.0f * ui_scale), "");
    if (!look.countdown.empty()) ImGui::TextUnformatted(look.countdown.c_str());
    if (!look.close_label.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.25f, 0.68f, 0.29f, 1.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f * ui_scale);
        if (ImGui::Button(look.close_label.c_str(), ImVec2(-1.0f, 48.0f * ui_scale))) ads.close();
        ImGui::PopStyleVar();
        ImGui::PopStyleColor();
    }
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(3);
}

} // namespace yearling
