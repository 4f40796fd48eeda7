/*
 * Finds the full-screen tints that can be mixed into the 3D view in place of being drawn.
 * screen_tint walks the tree parent first, children in order, and folds each plain image into one
 * colour until it meets something else that draws.
 */
#include "app/window/core/screen_tint.hpp"

#include <glm/common.hpp>

#include "platform/controls/minimap.hpp"
#include "platform/core/node.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

namespace {

bool draws_something(const Node& node) {
    if (!node.get_component<UiRect>()) return false;
    if (const auto* image = node.get_component<Image>(); image && image->color.a > 0.0f) return true;
    if (const auto* text = node.get_component<Text>(); text && !text->text.empty()) return true;
    return node.get_component<InputField>() || node.get_component<Minimap>() || node.get_component<Button>();
}

// Plain means one flat colour over the whole canvas: no sprite, no partial fill and nothing else
// drawn by the same node.
bool plain_full_screen_image(const Node& node) {
    const auto* image = node.get_component<Image>();
    if (!image || !image->sprite.empty() || image->fill_amount() < 1.0f) return false;
    if (node.get_component<Button>() || node.get_component<Text>() || node.get_component<InputField>() ||
        node.get_component<Minimap>())
        return false;
    const CanvasRect rect = canvas_rect_of(node);
    return rect.min.x <= 0.0f && rect.min.y <= 0.0f && rect.max.x >= kCanvasWidth &&
           rect.max.y >= kCanvasHeight;
}

} // namespace

void ScreenTint::add(glm::vec4 image_color) {
    const float a = glm::clamp(image_color.a, 0.0f, 1.0f);
    const float k = color.a;
    // Two layers let through the product of what each lets through. With k and a both 0.5 the
    // result covers 0.75, and its colour is one third old and two thirds new.
    const float together = 1.0f - (1.0f - k) * (1.0f - a);
    // Both layers are clear, and the division below would be by zero.
    if (together <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(color) * k * (1.0f - a) + glm::vec3(image_color) * a) / together;
    color = glm::vec4(rgb, together);
}

glm::vec3 ScreenTint::apply(glm::vec3 pixel) const {
    return glm::mix(pixel, glm::vec3(color), color.a);
}

ScreenTint screen_tint(const Node& root) {
    ScreenTint tint;
    bool stopped = false;
    auto visit = [&](auto& self, const Node& node) -> void {
        for (const auto& child : node.children()) {
            // A return leaves only one level of the recursion, so the callers' loops need the flag
            // to stop as well.
            if (stopped) return;
            if (!child->active_in_hierarchy()) continue;
            if (draws_something(*child)) {
                if (!plain_full_screen_image(*child)) {
                    // A later image also covers this node, so folding it into the view beneath
                    // would leave this node untinted.
                    stopped = true;
                    return;
                }
                tint.add(child->get_component<Image>()->color);
                tint.folded.insert(child.get());
            }
            self(self, *child);
        }
    };
    visit(visit, root);
    return tint;
}

} // namespace yearling
