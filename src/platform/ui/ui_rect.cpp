/*
 * Resolves a widget's anchors, size and pivot into canvas units, recursing upward until no
 * ancestor has a UiRect. Nothing is cached, so each call sees current values.
 */
#include "platform/ui/ui_rect.hpp"

namespace yearling {

namespace {
CanvasRect parent_rect(const Node& node) {
    // Ancestors without a UiRect are skipped, not treated as empty rects.
    for (const Node* p = node.parent(); p; p = p->parent())
        if (const auto* rect = p->get_component<UiRect>()) return rect->canvas_rect();
    return {{0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}};
}
} // namespace

CanvasRect UiRect::canvas_rect() const {
    const CanvasRect outer = parent_rect(node());
    const glm::vec2 low = outer.min + anchorMin * outer.size();
    const glm::vec2 high = outer.min + anchorMax * outer.size();
    // With default fields under the whole canvas, low and high are both (640, 360), giving (590,
    // 310) to (690, 410).
    const glm::vec2 extent = (high - low) + size;
    const glm::vec2 pivot_point = low + (high - low) * pivot + position;
    const glm::vec2 min = pivot_point - extent * pivot;
    return {min, min + extent};
}

bool has_canvas_rect(const Node& node) {
    return node.get_component<UiRect>() != nullptr;
}

CanvasRect canvas_rect_of(const Node& node) {
    const auto* rect = node.get_component<UiRect>();
    return rect ? rect->canvas_rect() : CanvasRect{};
}

} // namespace yearling
