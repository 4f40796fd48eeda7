/*
 * Draws one of three things in a frame: the controls dialog while open_ is set, a hint at the
 * bottom of the screen for the first eight seconds, or nothing. The dialog shows the built-in help
 * lines as a table and then the bindings the player changed. It has to run inside an ImGui frame.
 */
#include "app/window/help_panel.hpp"

#include <string>

#include <imgui.h>

#include "app/window/core/key_bindings.hpp"
#include "app/window/modal_panel.hpp"
#include "app/window/ui_fonts.hpp"
#include "platform/services/key_map.hpp"

namespace yearling {

void HelpPanel::draw(const UiFonts& fonts, float ui_scale, double seconds, const KeyMap* keys) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    if (!open_) {
        // For the first seconds, a quiet hint in the corner says where the keys are.
        if (seconds > 8.0) return;
        ImDrawList* list = ImGui::GetForegroundDrawList();
        ImFont* font = fonts.game(16.0f * ui_scale);
        const char* hint = "F1: keys and controls";
        const float size = 16.0f * ui_scale;
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, hint);
        // Centred across the screen, with the text ending 14 scaled pixels above its bottom edge:
        // on a screen 1280 wide, a hint 200 wide starts at x = 640 - 100 = 540.
        const ImVec2 at(screen.x * 0.5f - extent.x * 0.5f, screen.y - extent.y - 14.0f * ui_scale);
        list->AddRectFilled(ImVec2(at.x - 12.0f, at.y - 6.0f),
                            ImVec2(at.x + extent.x + 12.0f, at.y + extent.y + 6.0f),
                            IM_COL32(14, 20, 36, 170), 12.0f * ui_scale);
        list->AddText(font, size, at, IM_COL32(255, 255, 255, 230), hint);
        return;
    }
    // The window ends in this object's destructor, at the end of the function, so the fonts pushed
    // below have to be popped before that.
    const ModalPanel panel("##help", ModalPanelLook{720.0f}, ui_scale);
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
            // The precision limits the print to the text's own length, so it needs no terminating
            // null.
            ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.35f, 1.0f), "%.*s", static_cast<int>(line.keys.size()),
                               line.keys.data());
            ImGui::TableSetColumnIndex(1);
            ImGui::TextWrapped("%.*s", static_cast<int>(line.does.size()), line.does.data());
        }
        ImGui::EndTable();
    }
    // The table names the built-in keys; the ones the player chose instead are said under it.
    if (keys && !(*keys == KeyMap{})) {
        ImGui::Spacing();
        ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.35f, 1.0f), "Your keys (Settings, Change Keys):");
        for (std::size_t i = 0; i < kKeyActionCount; ++i) {
            const auto action = static_cast<KeyAction>(i);
            // An action still on its default key is left out, so the list holds just the moved
            // ones.
            if (keys->key(action) == default_key(action)) continue;
            const std::string line = std::string(key_action_label(action)) + ": " + keys->key(action);
            ImGui::BulletText("%s", line.c_str());
        }
    }
    ImGui::Spacing();
    // The rest of this frame's panel is still finished; the next draw sees it closed.
    if (panel_button("Close", 44.0f, ui_scale)) open_ = false;
    ImGui::PopFont();
}

} // namespace yearling
