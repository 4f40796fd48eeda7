#pragma once
// UiRect: where a widget sits on the 1280x720 reference canvas (origin top-left, y down). Anchors are
// fractions of the parent's rect (the canvas for a widget without a UiRect parent); `size` is added to
// the span between the anchors, and `position` moves the pivot away from its anchored place.
#include <glm/vec2.hpp>

#include "platform/core/reflection.hpp"
#include "platform/devices/canvas.hpp"

namespace yearling {

struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect final : public ComponentOf<UiRect> {
public:
    static constexpr const char* type_name = "UiRect";
    static void describe(TypeBuilder<UiRect>& type) {
        type.field("anchorMin", &UiRect::anchorMin)
            .field("anchorMax", &UiRect::anchorMax)
            .field("pivot", &UiRect::pivot)
            .field("position", &UiRect::position)
            .field("size", &UiRect::size);
    }

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};

    CanvasRect canvas_rect() const; // in reference-canvas units, through every UiRect above
};

// The rect of a node's widget, or nullopt-like {0,0,0,0} when it has none: see has_canvas_rect.
bool has_canvas_rect(const Node& node);
CanvasRect canvas_rect_of(const Node& node);

} // namespace yearling
