/*
 * Opens a centred ImGui window in the constructor and ends it in the destructor, so what a caller
 * draws in between lands in the panel with its padding and spacing.
 */
#include "app/window/modal_panel.hpp"

namespace yearling {

ModalPanel::ModalPanel(const char* id, const ModalPanelLook& look, float ui_scale) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), screen,
                                                  IM_COL32(0, 0, 0, look.dim_alpha));
    // The pivot of 0.5 puts the window's middle, not its corner, at the screen's centre; the
    // height of 0 below lets it fit its contents.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(look.width * ui_scale, 0.0f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.09f, 0.13f, 0.22f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Border, look.border);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18.0f * ui_scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                        ImVec2(look.padding.x * ui_scale, look.padding.y * ui_scale));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                        ImVec2(look.spacing.x * ui_scale, look.spacing.y * ui_scale));
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
}

ModalPanel::~ModalPanel() {
    ImGui::End();
    // These counts must match the constructor's pushes, or the style stacks go out of balance.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
}

bool panel_button(const char* label, float height, float ui_scale) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.25f, 0.68f, 0.29f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f * ui_scale);
    // A negative width stretches the button to one pixel short of the content's right edge.
    const bool pressed = ImGui::Button(label, ImVec2(-1.0f, height * ui_scale));
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return pressed;
}

} // namespace yearling
