#pragma once
// UiRenderer: the game's widgets drawn from the node tree in tree order (children over their parent),
// mapped from the 1280x720 canvas through the same letterbox the pointer uses: rounded buttons with a lip
// that react to the pointer, bars filled by their fill amount, coin, diamond, flag and padlock pictures,
// dimmed screens behind dialogs, texts in DejaVu Sans, text fields with a caret; health bars over 3D nodes.
#include <glm/vec2.hpp>

#include "app/window/core/letterbox.hpp"
#include "app/window/core/screen_tint.hpp"

struct ImDrawList;

namespace yearling {

class Engine;
class Node;
class PointerInput;
class UiFonts;

class UiRenderer {
public:
    // box: the canvas in ImGui's coordinates (window points). pointer: the pointer on the canvas. The
    // images folded into the 3D view's screen tint are not drawn again.
    void draw(Engine& engine, const PointerInput& pointer, const UiFonts& fonts, const Letterbox& box,
              glm::vec2 pointer_at, bool pointer_down, double seconds, const ScreenTint& tint);

private:
    struct Frame {
        Engine& engine;
        const PointerInput& pointer;
        const UiFonts& fonts;
        const Letterbox& box;
        ImDrawList* list;
        const Node* hot;     // the widget under the pointer
        const Node* focused; // the text field taking keys
        bool pointer_down;
        double seconds;
        const ScreenTint& tint;
        float text_scale; // the player's text size
    };
    void draw_node(const Frame& frame, const Node& node);
    void draw_world_bars(const Frame& frame, const Node& node);
};

} // namespace yearling
