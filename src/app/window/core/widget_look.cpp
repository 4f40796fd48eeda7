/*
 * Works out a widget's look from its sprite, its name, its place in the node tree and its
 * rectangle, and keeps no state. An image's sprite is asked before its name. The backdrop test
 * combines names, anchors and the children's images, while button_face only mixes colours.
 */
#include "app/window/core/widget_look.hpp"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "app/window/core/food_icons.hpp"
#include "platform/core/node.hpp"
#include "platform/ui/image.hpp"

namespace yearling {

namespace {

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool full_screen(const CanvasRect& rect) {
    // One unit of slack lets a rectangle that falls just short through rounding still count.
    return rect.size().x >= kCanvasWidth - 1.0f && rect.size().y >= kCanvasHeight - 1.0f;
}

// A child that already darkens the whole screen: such a dialog brings its own backdrop.
bool has_own_dim(const Node& node) {
    // Only direct children are looked at. Black at half alpha counts as a dim; a grey of 0.3 per
    // channel does not, as its sum of 0.9 is over 0.6.
    for (const auto& child : node.children()) {
        const auto* image = child->get_component<Image>();
        if (image && child->get_component<UiRect>() && full_screen(canvas_rect_of(*child)) &&
            image->color.a > 0.2f && image->color.r + image->color.g + image->color.b < 0.6f)
            return true;
    }
    return false;
}

} // namespace

Picture picture_of(const Node& node, const Image& image) {
    const std::string_view sprite = image.sprite;
    if (sprite == "coin") return Picture::Coin;
    if (sprite == "diamond") return Picture::Diamond;
    if (sprite == "round") return Picture::Round;
    if (sprite == "flag") return Picture::Flag;
    if (sprite == "selected") return Picture::Selected;
    if (sprite == "lock_dim") return Picture::DimLock;
    if (sprite == "env_meadow") return Picture::Meadow;
    if (sprite == "env_snowfield") return Picture::Snowfield;
    if (sprite == "env_autumn_forest") return Picture::AutumnForest;
    if (is_food_sprite(sprite)) return Picture::Food;
    // Any other named sprite settles the matter. Only an empty sprite or "rounded" goes on to the
    // guesses by node name.
    if (!sprite.empty() && sprite != "rounded") return Picture::Plain;
    const std::string_view name = node.name();
    const Node* parent = node.parent();
    const std::string_view parent_name = parent ? std::string_view(parent->name()) : std::string_view();
    // A plain "Flag" counts only under a parent named "Flags"; a longer name such as "Flag2"
    // counts anywhere.
    if (starts_with(name, "Flag") && (parent_name == "Flags" || name.size() > 4)) return Picture::Flag;
    if (contains(name, "Icon")) {
        // Diamond is tested before Coin, so it wins when the node and its parent name one each.
        if (contains(name, "Diamond") || contains(parent_name, "Diamond")) return Picture::Diamond;
        if (contains(name, "Coin") || contains(parent_name, "Coin") || contains(parent_name, "Cash"))
            return Picture::Coin;
    }
    // "Locks" is left out, so a node of that name stays plain.
    if (starts_with(name, "Lock") && name != "Locks") return Picture::Padlock;
    return Picture::Plain;
}

float corner_radius(const CanvasRect& rect, std::string_view sprite) {
    const glm::vec2 size = rect.size();
    // A rectangle with a negative side gets radius 0.
    const float shorter = std::max(0.0f, std::min(size.x, size.y));
    if (sprite == "round") return shorter * 0.5f;
    if (full_screen(rect)) return 0.0f;
    if (sprite == "rounded") return std::min(28.0f, shorter * 0.5f);
    // Thin bars get pill ends; everything else a soft corner that grows with the widget.
    if (shorter <= 40.0f) return shorter * 0.5f;
    // A shorter side of 60 gives 15; from 72 upward the radius stays at 18.
    return std::min(18.0f, shorter * 0.25f);
}

bool wants_backdrop(const Node& node) {
    // Checked before the name, so a dialog with its own dim is not darkened twice.
    if (!node.get_component<UiRect>() || has_own_dim(node)) return false;
    const std::string_view name = node.name();
    if (ends_with(name, "Dialog") || ends_with(name, "Dialogue")) return true;
    // A panel centred on the canvas, straight under the canvas root: a modal window of the menu.
    const Node* parent = node.parent();
    // A parent without a UiRect is taken to be the canvas root.
    if (!parent || parent->get_component<UiRect>() || !node.get_component<Image>()) return false;
    const auto* rect = node.get_component<UiRect>();
    const bool centred = rect->anchorMin == glm::vec2(0.5f) && rect->anchorMax == glm::vec2(0.5f);
    return centred && !full_screen(canvas_rect_of(node));
}

glm::vec4 button_face(glm::vec4 color, bool interactable, bool hovered, bool held) {
    glm::vec3 rgb(color);
    // The order sets the priority: a disabled button ignores the pointer, and held wins over
    // hovered.
    if (!interactable) {
        const float grey = (rgb.r + rgb.g + rgb.b) / 3.0f;
        // Mostly greyed, then darkened: pure red (1, 0, 0) becomes about (0.32, 0.14, 0.14).
        rgb = glm::mix(rgb, glm::vec3(grey), 0.7f) * 0.6f;
    } else if (held) {
        rgb *= 0.8f;
    } else if (hovered) {
        rgb = glm::mix(rgb, glm::vec3(1.0f), 0.15f);
    }
    return {glm::clamp(rgb, glm::vec3(0.0f), glm::vec3(1.0f)), color.a};
}

} // namespace yearling
