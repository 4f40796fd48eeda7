/*
 * Turns the node tree into ImGui draw calls for one frame. The entry point bundles its arguments,
 * the widget under the pointer and the focused field into a Frame, which both tree walks then read
 * without changing it. Bars over world nodes are drawn first, then the widgets, depth first, so
 * that children cover their parents and UI covers the bars. Layout arrives in canvas units and
 * goes through the letterbox, and sizes given in canvas units must be multiplied by its scale. The
 * helpers at the top paint single pictures and wrapped text into window rectangles.
 */
#include "app/window/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <imgui.h>

#include "app/window/core/food_icons.hpp"
#include "app/window/core/text_fit.hpp"
#include "app/window/core/widget_look.hpp"
#include "app/window/ui_fonts.hpp"
#include "app/window/ui_marks.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/core/engine.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

namespace {

ImU32 rgba(glm::vec4 c, float alpha_scale = 1.0f) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // The extra factor touches alpha alone and is applied before the clamp: opaque white with 0.35
    // ends at alpha 89.
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha_scale));
}

// Scales brightness and leaves alpha alone. A factor below 1 darkens, one above 1 lightens, and
// channels stop at 1 instead of overflowing.
glm::vec4 shade(glm::vec4 c, float k) {
    return {glm::clamp(glm::vec3(c) * k, glm::vec3(0.0f), glm::vec3(1.0f)), c.a};
}

ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

struct ScreenRect {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

ScreenRect on_screen(const Letterbox& box, const CanvasRect& rect) {
    return {box.to_window(rect.min), box.to_window(rect.max)};
}

void coin(ImDrawList* list, ScreenRect r) {
    const glm::vec2 c = r.centre();
    const float radius = std::min(r.size().x, r.size().y) * 0.5f;
    // The dark disc sits 8 percent of the radius lower than the face, so only a thin crescent of
    // it shows below and reads as the coin's thickness.
    list->AddCircleFilled(iv(c + glm::vec2(0.0f, radius * 0.08f)), radius, IM_COL32(150, 98, 10, 255), 28);
    list->AddCircleFilled(iv(c), radius, IM_COL32(246, 196, 48, 255), 28);
    list->AddCircleFilled(iv(c), radius * 0.72f, IM_COL32(255, 218, 90, 255), 28);
    list->AddCircle(iv(c), radius * 0.72f, IM_COL32(196, 138, 20, 255), 28, std::max(1.0f, radius * 0.08f));
    list->AddCircleFilled(iv(c + glm::vec2(-radius * 0.3f, -radius * 0.3f)), radius * 0.14f,
                          IM_COL32(255, 248, 210, 220), 12);
}

void diamond(ImDrawList* list, ScreenRect r) {
    const glm::vec2 c = r.centre();
    const float w = r.size().x * 0.46f;
    const float h = r.size().y * 0.48f;
    const ImVec2 top = iv(c + glm::vec2(0.0f, -h));
    const ImVec2 left = iv(c + glm::vec2(-w, -h * 0.25f));
    const ImVec2 right = iv(c + glm::vec2(w, -h * 0.25f));
    const ImVec2 bottom = iv(c + glm::vec2(0.0f, h));
    // The full shape is laid down first and two facets are painted over it, meeting at a point
    // level with the side corners. The outline goes last so that it covers the facets' edges.
    list->AddQuadFilled(top, right, bottom, left, IM_COL32(70, 196, 230, 255));
    list->AddTriangleFilled(top, right, iv(c + glm::vec2(0.0f, -h * 0.25f)), IM_COL32(170, 236, 252, 255));
    list->AddTriangleFilled(left, iv(c + glm::vec2(0.0f, -h * 0.25f)), bottom, IM_COL32(40, 150, 200, 255));
    list->AddQuad(top, right, bottom, left, IM_COL32(20, 90, 130, 255), std::max(1.0f, w * 0.08f));
}

void flag(ImDrawList* list, ScreenRect r, glm::vec4 color) {
    const glm::vec2 size = r.size();
    const float pole = std::max(2.0f, size.x * 0.06f);
    list->AddRectFilled(iv(r.min), iv({r.min.x + pole, r.max.y}), IM_COL32(220, 220, 225, 255));
    // A cloth that waves: a strip of slanted quads.
    const int strips = 8;
    const float left = r.min.x + pole;
    const float width = size.x - pole;
    for (int i = 0; i < strips; ++i) {
        const float t0 = static_cast<float>(i) / strips;
        const float t1 = static_cast<float>(i + 1) / strips;
        const float y0 = std::sin(t0 * 5.0f) * size.y * 0.05f;
        const float y1 = std::sin(t1 * 5.0f) * size.y * 0.05f;
        // Brightness follows the same angle as the wave, from 1.05 at the pole down to about 0.75,
        // so the folds look lit. Top and bottom edges take the same offset, which keeps the cloth
        // at 72 percent of the height all along.
        const float k = 0.9f + 0.15f * std::cos(t0 * 5.0f);
        list->AddQuadFilled(iv({left + width * t0, r.min.y + y0}), iv({left + width * t1, r.min.y + y1}),
                            iv({left + width * t1, r.min.y + size.y * 0.72f + y1}),
                            iv({left + width * t0, r.min.y + size.y * 0.72f + y0}), rgba(shade(color, k)));
    }
    list->AddRectFilled(iv({left, r.min.y + size.y * 0.3f}), iv({left + width, r.min.y + size.y * 0.42f}),
                        IM_COL32(255, 255, 255, 90));
}

void padlock(ImDrawList* list, ScreenRect r, float scale) {
    const glm::vec2 c = r.centre() + glm::vec2(0.0f, -r.size().y * 0.24f);
    // The size mixes a share of the rectangle with a fixed part, so the lock stays readable on
    // small buttons: 200 by 80 at scale 1 gives 12.8 + 4 = 16.8. The centre is raised by 24
    // percent of the height.
    const float s = std::min(r.size().x, r.size().y) * 0.16f + 4.0f * scale;
    // The shackle is a whole ring; the body drawn next hides its lower part, so this order
    // matters.
    list->AddCircle(iv(c + glm::vec2(0.0f, -s * 0.35f)), s * 0.55f, IM_COL32(240, 240, 245, 255), 20,
                    s * 0.22f);
    list->AddRectFilled(iv(c + glm::vec2(-s * 0.8f, -s * 0.2f)), iv(c + glm::vec2(s * 0.8f, s * 0.9f)),
                        IM_COL32(242, 194, 48, 255), s * 0.2f);
    list->AddCircleFilled(iv(c + glm::vec2(0.0f, s * 0.3f)), s * 0.16f, IM_COL32(90, 60, 10, 255), 10);
}

// A food's picture, fitted into the largest square that the rect holds, centred.
void food(ImDrawList* list, ScreenRect r, const std::string& sprite) {
    const auto shapes = food_icon(sprite);
    // A sprite without an icon draws nothing.
    if (!shapes) return;
    const float side = std::min(r.size().x, r.size().y);
    const glm::vec2 origin = r.centre() - glm::vec2(side * 0.5f);
    // Icon points are fractions of the square, with (0, 0) at its upper left corner. In a 200 by
    // 100 rectangle the side is 100 and the square starts 50 from the left, so (0.5, 0.5) lands on
    // the rectangle's centre. Shape sizes are fractions of the same side.
    auto at = [&](glm::vec2 unit) { return iv(origin + unit * side); };
    for (const IconShape& shape : *shapes) {
        const ImU32 color = rgba(shape.color);
        switch (shape.kind) {
        case IconShape::Kind::Circle:
            // The first point is the centre and the size is the radius. Circles and lines need at
            // least one point, because front() and back() on an empty list are undefined.
            list->AddCircleFilled(at(shape.points.front()), shape.size * side, color, 32);
            break;
        case IconShape::Kind::Polygon: {
            std::vector<ImVec2> corners;
            for (glm::vec2 p : shape.points)
                corners.push_back(at(p));
            // ImGui fills this as a convex shape, so an icon with a dent has to be split into
            // several polygons.
            list->AddConvexPolyFilled(corners.data(), static_cast<int>(corners.size()), color);
            break;
        }
        case IconShape::Kind::Line: {
            std::vector<ImVec2> points;
            for (glm::vec2 p : shape.points)
                points.push_back(at(p));
            list->AddPolyline(points.data(), static_cast<int>(points.size()), color, 0, shape.size * side);
            // Round ends, so a thick line does not stop square.
            for (ImVec2 end : {points.front(), points.back()})
                list->AddCircleFilled(end, shape.size * side * 0.5f, color, 16);
            break;
        }
        }
    }
}

// Word-wrapped lines of a text within a width.
std::vector<std::string> wrap(ImFont* font, float size, const std::string& text, float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a trailing newline still yields its empty
    // last line: "a\n" gives "a" and "". An empty text gives one empty line.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        const char* begin = paragraph.c_str();
        const char* end = begin + paragraph.size();
        if (begin == end) lines.emplace_back();
        while (begin < end) {
            // The width is never taken as less than one font size, so a very narrow or negative
            // width still leaves room to place characters.
            const char* cut =
                font->CalcWordWrapPositionA(size / font->FontSize, begin, end, std::max(width, size));
            // Each round has to consume at least one byte, or a position that does not advance
            // would keep this loop running forever.
            if (cut == begin) cut = begin + 1;
            std::string line(begin, cut);
            // Trailing spaces go because lines are centred by their measured width, and spaces
            // would push the visible words to the left. Spaces at the break are skipped below for
            // the same reason, so the next line starts with a word.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
            begin = cut;
            while (begin < end && *begin == ' ')
                ++begin;
        }
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

void text_in(ImDrawList* list, const UiFonts& fonts, ScreenRect r, const std::string& text, float size,
             glm::vec4 color) {
    if (text.empty() || size <= 1.0f) return;
    ImFont* font = fonts.game(size);
    const float width = r.size().x;
    // A single line that does not fit shrinks a little before it wraps.
    const float one_line = font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str()).x;
    if (one_line > width && one_line < width * 1.3f && text.find('\n') == std::string::npos)
        size *= width / one_line;
    const std::vector<std::string> lines = wrap(font, size, text, width);
    const float line_height = size * 1.15f;
    const float total = line_height * static_cast<float>(lines.size());
    // Centres the block of lines and puts half of the spare line spacing above the first one.
    // Three lines at size 20 take 23 each, 69 in all, so the first starts 34.5 - 1.5 = 33 above
    // the centre.
    float y = r.centre().y - total * 0.5f + (line_height - size) * 0.5f;
    // Light text gets a dark shadow one step lower so it reads on bright faces. The three channels
    // together must exceed 1.5, and the shadow fades with the text's own alpha.
    const bool light = color.r + color.g + color.b > 1.5f;
    for (const std::string& line : lines) {
        const float w = font->CalcTextSizeA(size, 1e9f, 0.0f, line.c_str()).x;
        const glm::vec2 at{r.centre().x - w * 0.5f, y};
        if (light)
            list->AddText(font, size, iv(at + glm::vec2(0.0f, std::max(1.0f, size * 0.06f))),
                          IM_COL32(0, 0, 0, static_cast<int>(110 * color.a)), line.c_str());
        list->AddText(font, size, iv(at), rgba(color), line.c_str());
        y += line_height;
    }
}

} // namespace

void UiRenderer::draw(Engine& engine, const PointerInput& pointer, const UiFonts& fonts, const Letterbox& box,
                      glm::vec2 pointer_at, bool pointer_down, double seconds, const ScreenTint& tint) {
    // The values follow the order of Frame's fields, so a new field needs its value at the same
    // place here. Frame holds references to the arguments and must not outlive this call. The
    // hovered widget is looked up once, so all nodes of the frame agree on it. The background list
    // keeps the game's UI behind ImGui's own windows.
    Frame frame{engine,
                pointer,
                fonts,
                box,
                ImGui::GetBackgroundDrawList(),
                pointer.widget_at(pointer_at),
                pointer.focused_field(),
                pointer_down,
                seconds,
                tint,
                text_scale(engine.settings().text_size)};
    // The bars of the letterbox stay black over the UI too.
    draw_world_bars(frame, engine.scene().root());
    for (const auto& child : engine.scene().root().children())
        if (child->active_in_hierarchy()) draw_node(frame, *child);
}

void UiRenderer::draw_world_bars(const Frame& frame, const Node& node) {
    const Camera* camera = main_camera(frame.engine.scene());
    if (!camera) return;
    // A lambda cannot call itself by name, so it receives itself as the first argument.
    auto visit = [&](auto& self, const Node& n) -> void {
        for (const auto& child : n.children()) {
            // The skip comes before the recursion, so a node with a UiRect takes its whole subtree
            // out of this walk; those nodes are drawn as widgets. An Image on a node outside such
            // subtrees is treated as a bar in the world.
            if (!child->active_in_hierarchy() || child->get_component<UiRect>()) continue;
            if (const auto* image = child->get_component<Image>()) {
                const glm::vec3 at = child->position();
                // Bars 45 units or more from the camera are left out, and so are those for which
                // no canvas point comes back. The children are visited either way.
                if (glm::length(at - camera->node().position()) < 45.0f)
                    if (auto point = canvas_point(*camera, at)) {
                        const float s = frame.box.scale;
                        const glm::vec2 c = frame.box.to_window(*point);
                        const glm::vec2 half{34.0f * s, 5.0f * s};
                        frame.list->AddRectFilled(iv(c - half - glm::vec2(2.0f * s)),
                                                  iv(c + half + glm::vec2(2.0f * s)),
                                                  IM_COL32(20, 24, 36, 200), 4.0f * s);
                        // The fill grows from the left edge. The bar is 68 canvas units wide, so
                        // an amount of 0.5 ends exactly at its centre and 0 gives no width.
                        const glm::vec2 fill_max{c.x - half.x + 2.0f * half.x * image->fill_amount(),
                                                 c.y + half.y};
                        frame.list->AddRectFilled(iv(c - half), iv(fill_max), rgba(image->color), 3.0f * s);
                    }
            }
            self(self, *child);
        }
    };
    visit(visit, node);
}

// Paints a node in a fixed order: backdrop, picture, minimap, input field, text, then children,
// each over the one before. A node without a UiRect paints nothing itself, but its children are
// still visited.
void UiRenderer::draw_node(const Frame& frame, const Node& node) {
    const auto* rect_component = node.get_component<UiRect>();
    if (rect_component) {
        const CanvasRect canvas = rect_component->canvas_rect();
        const ScreenRect r = on_screen(frame.box, canvas);
        ImDrawList* list = frame.list;
        const float s = frame.box.scale;
        // The dimming covers the whole canvas area, not just this node. It lies over all that was
        // drawn earlier and under the node's own picture.
        if (wants_backdrop(node))
            list->AddRectFilled(iv(frame.box.origin), iv(frame.box.origin + frame.box.size),
                                IM_COL32(0, 0, 0, 140));

        const auto* image = node.get_component<Image>();
        const auto* button = node.get_component<Button>();
        // A fully transparent image is skipped, as is one already folded into the screen tint,
        // which would otherwise darken the view twice. Only the picture is dropped; text and
        // children still appear.
        if (image && image->color.a > 0.0f && !frame.tint.folded.contains(&node)) {
            const Picture picture = picture_of(node, *image);
            const float radius = corner_radius(canvas, image->sprite) * s;
            glm::vec4 color = image->color;
            switch (picture) {
            case Picture::Coin:
                coin(list, r);
                break;
            case Picture::Diamond:
                diamond(list, r);
                break;
            case Picture::Flag:
                flag(list, r, color);
                break;
            case Picture::Food:
                food(list, r, image->sprite);
                break;
            case Picture::Round: {
                const float rad = std::min(r.size().x, r.size().y) * 0.5f;
                list->AddCircleFilled(iv(r.centre()), rad, rgba(color), 40);
                // A faint disc gets a thin white ring so that its edge can still be found on the
                // scene behind it.
                if (color.a < 0.6f)
                    list->AddCircle(iv(r.centre()), rad, rgba(glm::vec4(1.0f), 0.35f), 40, 2.0f * s);
                break;
            }
            case Picture::Selected:
                draw_selected(list, r.min, r.max, s);
                break;
            case Picture::DimLock:
                draw_dim_lock(list, r.min, r.max, color, radius, s);
                break;
            case Picture::Meadow:
            case Picture::Snowfield:
            case Picture::AutumnForest:
                draw_landscape(list, r.min, r.max, picture, radius);
                break;
            case Picture::Padlock:
                // Opaque enough that the locked button's own label does not show through.
                color.a = std::max(color.a, 0.94f);
                list->AddRectFilled(iv(r.min), iv(r.max), rgba(color), radius);
                padlock(list, r, s);
                break;
            case Picture::Plain:
                if (button) {
                    const bool hovered = frame.hot == &node;
                    const bool held = hovered && frame.pointer_down;
                    const glm::vec4 face = button_face(color, button->interactable, hovered, held);
                    // At scale 1 a resting button shows 5 units of lip. Held, the face drops by 4
                    // while the lip reaches only 1 below the rectangle, so the face covers it and
                    // the button looks pushed in.
                    const float lip = held ? 1.0f * s : 5.0f * s;
                    const glm::vec2 down{0.0f, held ? 4.0f * s : 0.0f};
                    // The lip shows only below the face: a strip just tall enough for its round corners,
                    // not a second button under the first (pixels are what a software renderer pays for).
                    const float lip_top = std::max(r.min.y + 5.0f * s, r.max.y - 2.0f * radius - 6.0f * s);
                    list->AddRectFilled(iv({r.min.x, lip_top}), iv(r.max + glm::vec2(0.0f, lip)),
                                        rgba(shade(face, 0.6f)), radius);
                    list->AddRectFilled(iv(r.min + down), iv(r.max + down), rgba(face), radius);
                    // A soft sheen on the upper half.
                    list->AddRectFilled(
                        iv(r.min + down + glm::vec2(radius * 0.3f, 2.0f * s)),
                        iv(glm::vec2(r.max.x - radius * 0.3f, r.min.y + r.size().y * 0.45f) + down),
                        IM_COL32(255, 255, 255, button->interactable ? 34 : 12), radius);
                } else if (image->fill_amount() < 1.0f) {
                    // Only the filled part is drawn, from the left; a sliver of half a pixel or
                    // less is dropped. The corner radius is held to half the width, so a fill 8
                    // wide with a radius of 10 is rounded by 4.
                    const float w = r.size().x * image->fill_amount();
                    if (w > 0.5f)
                        list->AddRectFilled(iv(r.min), iv({r.min.x + w, r.max.y}), rgba(color),
                                            std::min(radius, w * 0.5f));
                } else {
                    list->AddRectFilled(iv(r.min), iv(r.max), rgba(color), radius);
                    if (image->sprite == "rounded")
                        list->AddRect(iv(r.min), iv(r.max), IM_COL32(255, 255, 255, 40), radius, 0, 2.0f * s);
                }
                break;
            }
        }
        if (const auto* minimap = node.get_component<Minimap>()) {
            const float rad = std::min(r.size().x, r.size().y) * 0.5f;
            for (const Minimap::Blip& blip : minimap->blips()) {
                // Offsets are in units of the map's radius, so a length above 1 lies off the map.
                // The y is negated because up is positive there and down is positive on screen.
                // The factor 0.9 keeps blips off the rim: (0, 1) lands at 90 percent of the radius
                // above the centre.
                if (glm::length(blip.offset) > 1.0f) continue;
                const glm::vec2 at = r.centre() + glm::vec2(blip.offset.x, -blip.offset.y) * rad * 0.9f;
                list->AddCircleFilled(iv(at), 4.5f * s, rgba(blip.marker->color), 12);
            }
            list->AddTriangleFilled(
                iv(r.centre() + glm::vec2(0.0f, -8.0f * s)), iv(r.centre() + glm::vec2(6.0f * s, 6.0f * s)),
                iv(r.centre() + glm::vec2(-6.0f * s, 6.0f * s)), IM_COL32(255, 255, 255, 255));
        }
        if (const auto* field = node.get_component<InputField>()) {
            const bool focused = frame.focused == &node;
            list->AddRectFilled(iv(r.min), iv(r.max), IM_COL32(250, 250, 252, 240), 10.0f * s);
            list->AddRect(iv(r.min), iv(r.max),
                          focused ? IM_COL32(58, 123, 213, 255) : IM_COL32(150, 160, 180, 255), 10.0f * s, 0,
                          3.0f * s);
            // The text size is worked out in canvas units and multiplied by the window scale
            // afterwards; scaling first would mix the two units.
            const float size = scaled_text_size(26.0f, frame.text_scale, canvas.size().y) * s;
            ImFont* font = frame.fonts.game(size);
            const glm::vec2 at{r.min.x + 12.0f * s, r.centre().y - size * 0.55f};
            list->AddText(font, size, iv(at), IM_COL32(30, 36, 52, 255), field->text().c_str());
            // The caret shows for the first 0.55 of each second: at 12.3 it is visible, at 12.7
            // hidden. Measuring the whole text places it after the last character, where typing
            // adds.
            if (focused && std::fmod(frame.seconds, 1.0) < 0.55) {
                const float w = font->CalcTextSizeA(size, 1e9f, 0.0f, field->text().c_str()).x;
                list->AddRectFilled(iv(at + glm::vec2(w + 2.0f * s, 0.0f)),
                                    iv(at + glm::vec2(w + 5.0f * s, size * 1.1f)),
                                    IM_COL32(58, 123, 213, 255));
            }
        }
        if (const auto* text = node.get_component<Text>()) {
            // A label has to move down with the face of a held button, whether the text sits on
            // the button's own node or on a direct child. The hovered widget is a single node, so
            // at most one of the two shifts applies. Deeper descendants do not move.
            const float lift = (button && frame.hot == &node && frame.pointer_down) ? 4.0f * s : 0.0f;
            const bool on_pressed_button = node.parent() && node.parent()->get_component<Button>() &&
                                           frame.hot == node.parent() && frame.pointer_down;
            const glm::vec2 shift{0.0f, lift + (on_pressed_button ? 4.0f * s : 0.0f)};
            const float size = scaled_text_size(static_cast<float>(std::max(1, text->fontSize)),
                                                frame.text_scale, canvas.size().y);
            text_in(list, frame.fonts, {r.min + shift, r.max + shift}, text->text, size * s, text->color);
        }
    }
    for (const auto& child : node.children())
        if (child->active_in_hierarchy()) draw_node(frame, *child);
}

} // namespace yearling
