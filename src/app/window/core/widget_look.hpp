#pragma once
// How the window dresses a widget: which picture an image stands for, how round its corners are, which
// panels get a dimmed screen behind them, and how a button's face reacts to the pointer.
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/ui/ui_rect.hpp"

namespace yearling {

class Image;
class Node;

// Selected: a frame around the chosen button with a tick badge. DimLock: a see-through dimming with a large
// padlock, over a card that stays readable. Meadow, Snowfield, AutumnForest: a small landscape.
enum class Picture {
    Plain,
    Round,
    Coin,
    Diamond,
    Flag,
    Padlock,
    Food,
    Selected,
    DimLock,
    Meadow,
    Snowfield,
    AutumnForest
};

Picture picture_of(const Node& node, const Image& image);             // by sprite, else by the node's name
float corner_radius(const CanvasRect& rect, std::string_view sprite); // canvas units; 0 for full-screen
bool wants_backdrop(
    const Node& node); // a dialog or a centred panel on top of the canvas, with no dim of its own
glm::vec4 button_face(glm::vec4 color, bool interactable, bool hovered, bool held); // the face colour

} // namespace yearling
