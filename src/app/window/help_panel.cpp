#include "app/window/help_panel.hpp"

#include <imgui.h>

#include "app/window/core/key_bindings.hpp"
#include "app/window/ui_fonts.hpp"

namespace yearling {

void HelpPanel::draw(const UiFonts& fonts, float ui_scale, double seconds) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    if (!open_) {
        // For the first seconds, a quiet hint in the corner says where the keys are.
        if (seconds > 8.0) return;
        ImDrawList* list = ImGui::GetForegroundDrawList();
        ImFont* font = fonts.game(16.0f * ui_scale);
        const char* hint = "F1: keys and controls";
        const float size = 16.0f * ui_scale;
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, hint);
        const ImVec2 at(screen.x * 0.5f - extent.x * 0.5f, screen.y - extent.y - 14.0f * ui_scale);
        list->AddRectFilled(ImVec2(at.x - 12.0f, at.y - 6.0f),
                            ImVec2(at.x + extent.x + 12.0f, at.y + extent.y + 6.0f),
                            IM_COL32(14, 20, 36, 170), 12.0f * ui_scale);
        list->AddText(font, size, at, IM_COL32(255, 255, 255, 230), hint);
        return;
    }
    // Like the game's own dialogs: the screen dimmed behind an opaque panel of the same colours. The game's
    // UI is drawn into the background list first, so the dim lands over it and under this window.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), screen, IM_COL32(0, 0, 0, 153));
    const float width = 720.0f * ui_scale;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(width, 0.0f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.09f, 0.13f, 0.22f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.36f, 0.52f, 0.86f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18.0f * ui_scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(28.0f * ui_scale, 22.0f * ui_scale));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10.0f * ui_scale, 8.0f * ui_scale));
    ImGui::Begin("##help", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(fonts.game(30.0f * ui_scale));
    ImGui::TextUnformatted("Controls");
    ImGui::PopFont();
    ImGui::Separator();
    ImGui::PushFont(fonts.plain());
    if (ImGui::BeginTable("keys", 2)) {
        ImGui::TableSetupColumn("keys", ImGuiTableColumnFlags_WidthFixed, 190.0f * ui_scale);
        ImGui::TableSetupColumn("does", ImGuiTableColumnFlags_WidthStretch);
        for (const HelpLine& line : help_lines()) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.35f, 1.0f), "%.*s", static_cast<int>(line.keys.size()),
                               line.keys.data());
            ImGui::TableSetColumnIndex(1);
            ImGui::TextWrapped("%.*s", static_cast<int>(line.does.size()), line.does.data());
        }
        ImGui::EndTable();
    }
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.25f, 0.68f, 0.29f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f * ui_scale);
    if (ImGui::Button("Close", ImVec2(-1.0f, 44.0f * ui_scale))) open_ = false;
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
}

} // namespace yearling
