#pragma once
// ModalPanel: the window front end's own dialogs (the help, the ad card) in one look with the game's: the
// screen dimmed behind a centred, opaque, rounded panel. The game's UI is drawn into ImGui's background list
// first, so the dim lands over it and under the panel. Open for the scope of the object.
#include <imgui.h>

namespace yearling {

struct ModalPanelLook {
    float width = 620.0f; // reference units, scaled by the UI scale
    ImVec4 border{0.36f, 0.52f, 0.86f, 1.0f};
    unsigned char dim_alpha = 153; // of the black over the game
    ImVec2 padding{28.0f, 22.0f};
    ImVec2 spacing{10.0f, 8.0f};
};

class ModalPanel {
public:
    ModalPanel(const char* id, const ModalPanelLook& look, float ui_scale);
    ~ModalPanel();
    ModalPanel(const ModalPanel&) = delete;
    ModalPanel& operator=(const ModalPanel&) = delete;
};

// A full-width green button of the panels; true when pressed this frame.
bool panel_button(const char* label, float height, float ui_scale);

} // namespace yearling
