/*
 * Keeps a history of console lines and draws it above an input field, in a strip across the top of
 * the window. Enter is merely noted when it arrives; the next draw moves the typed text into
 * taken_, and take_line hands it out once. The reply comes back through add_reply, which makes the
 * next open draw scroll down to it.
 */
#include "app/window/console_overlay.hpp"

#include <string>
#include <utility>

#include <imgui.h>

namespace yearling {

namespace {
constexpr std::size_t kHistoryLines = 200;
} // namespace

void ConsoleOverlay::add_reply(const std::string& line, const std::string& reply) {
    history_.push_back("> " + line);
    history_.push_back(reply);
    while (history_.size() > kHistoryLines)
        history_.pop_front();
    scroll_ = true;
}

std::optional<std::string> ConsoleOverlay::take_line() {
    return std::exchange(taken_, std::nullopt);
}

void ConsoleOverlay::draw(ImFont* font) {
    // Cleared before the early return, so a draw while closed wipes the value left from when the
    // console was open.
    holds_keyboard_ = false;
    if (!open_) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y * 0.42f));
    ImGui::SetNextWindowBgAlpha(0.88f);
    ImGui::PushFont(font);
    if (ImGui::Begin("Console", nullptr,
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings)) {
        const float footer = ImGui::GetFrameHeightWithSpacing() + 4.0f;
        ImGui::BeginChild("lines", ImVec2(0.0f, -footer));
        for (const std::string& line : history_) {
            const bool error = line.rfind("error:", 0) == 0;
            if (error) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1.0f));
            ImGui::TextUnformatted(line.c_str());
            if (error) ImGui::PopStyleColor();
        }
        // The cursor now stands after the last line, so this brings the newest reply to the bottom
        // of the pane.
        if (scroll_) ImGui::SetScrollHereY(1.0f);
        scroll_ = false;
        ImGui::EndChild();
        ImGui::PushItemWidth(-1.0f);
        if (focus_) ImGui::SetKeyboardFocusHere();
        focus_ = false;
        ImGui::PushID(generation_);
        ImGui::InputText("##line", input_, sizeof input_);
        holds_keyboard_ = ImGui::IsItemActive();
        ImGui::PopID();
        if (enter_pending_) {
            enter_pending_ = false;
            // Enter on an empty line gives nothing to take, but still keeps the focus.
            if (input_[0] != '\0') taken_ = std::string(input_);
            input_[0] = '\0';
            ++generation_;
            focus_ = true; // stay in the line for the next command
        }
        ImGui::PopItemWidth();
    }
    // ImGui wants End even when Begin returned false, so it stands outside the if.
    ImGui::End();
    ImGui::PopFont();
}

} // namespace yearling
