/*
 * Draws the ad the provider holds, if it holds one: ad_card_look turns it into texts and a bar
 * fraction, and these are laid out in a modal panel from the heading down to the close button.
 * Nothing is kept between calls; a press of the button goes straight back to the provider.
 */
#include "app/window/ad_card_view.hpp"

#include <imgui.h>

#include "app/window/core/ad_card_look.hpp"
#include "app/window/modal_panel.hpp"
#include "app/window/ui_fonts.hpp"
#include "platform/ads/local_ads_provider.hpp"

namespace yearling {

void draw_ad_card(LocalAdsProvider& ads, const UiFonts& fonts, float ui_scale) {
    const std::optional<AdCard> card = ads.card();
    if (!card) return;
    const AdCardLook look = ad_card_look(*card);
    const ModalPanel panel(
        "##adcard",
        ModalPanelLook{620.0f, ImVec4(0.95f, 0.76f, 0.19f, 1.0f), 190, {28.0f, 24.0f}, {10.0f, 14.0f}},
        ui_scale);
    ImGui::PushFont(fonts.game(34.0f * ui_scale));
    ImGui::TextWrapped("%s", look.heading.c_str());
    ImGui::PopFont();
    ImGui::PushFont(fonts.plain());
    ImGui::TextWrapped(
        "A message from our sponsor. It plays here in the game: nothing leaves your computer.");
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ImVec4(0.95f, 0.76f, 0.19f, 1.0f));
    // A width of -1 stretches the bar to the right edge, and the empty text keeps ImGui from
    // printing its own percentage.
    ImGui::ProgressBar(look.progress, ImVec2(-1.0f, 18.0f * ui_scale), "");
    ImGui::PopStyleColor();
    if (!look.countdown.empty()) ImGui::TextUnformatted(look.countdown.c_str());
    if (!look.close_label.empty() && panel_button(look.close_label.c_str(), 48.0f, ui_scale)) ads.close();
    ImGui::PopFont();
}

} // namespace yearling
