/*
 * Turns a sprite name into a freshly built list of flat shapes. Small helpers make one shape each,
 * and the food functions list them back to front, because a later shape covers an earlier one. One
 * name table serves both the picture lookup and the name test, so the two cannot disagree. With y
 * pointing down, a positive sine lies below the centre and a growing angle turns clockwise on
 * screen.
 */
#include "app/window/core/food_icons.hpp"

#include <cmath>
#include <map>
#include <numbers>

namespace yearling {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Channels are given as 0 to 255 and are not clamped; alpha is fixed at 1, so every icon colour is
// opaque.
glm::vec4 rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

IconShape circle(glm::vec2 centre, float radius, glm::vec4 color) {
    return {IconShape::Kind::Circle, {centre}, radius, color};
}

// An ellipse as a convex polygon, turned by `turn` radians.
IconShape ellipse(glm::vec2 centre, glm::vec2 radii, float turn, glm::vec4 color) {
    IconShape shape{IconShape::Kind::Polygon, {}, 0.0f, color};
    constexpr int kCorners = 20;
    for (int i = 0; i < kCorners; ++i) {
        // Corners are 18 degrees apart and stop short of the full turn, so the first one is not
        // repeated.
        const float a = 2.0f * kPi * static_cast<float>(i) / kCorners;
        const glm::vec2 p{radii.x * std::cos(a), radii.y * std::sin(a)};
        // Scaled first and turned second, so the radii run along the ellipse's own axes. A
        // negative turn lifts the right end, as on the apple's leaf.
        shape.points.push_back(centre + glm::vec2(p.x * std::cos(turn) - p.y * std::sin(turn),
                                                  p.x * std::sin(turn) + p.y * std::cos(turn)));
    }
    return shape;
}

// The lower half of a disc (flat side up), as a convex polygon.
IconShape half_disc(glm::vec2 centre, float radius, glm::vec4 color) {
    IconShape shape{IconShape::Kind::Polygon, {}, 0.0f, color};
    constexpr int kCorners = 18;
    // Both ends are included, giving 19 points from the right end through the bottom to the left;
    // the closing edge is the flat side.
    for (int i = 0; i <= kCorners; ++i) {
        const float a = kPi * static_cast<float>(i) / kCorners;
        shape.points.push_back(centre + glm::vec2(radius * std::cos(a), radius * std::sin(a)));
    }
    return shape;
}

IconShape line(std::vector<glm::vec2> points, float thickness, glm::vec4 color) {
    return {IconShape::Kind::Line, std::move(points), thickness, color};
}

std::vector<IconShape> apple() {
    // The lighter disc is smaller and shifted up and left by less than the difference in radius,
    // so a dark rim shows all round, widest at the lower right.
    return {circle({0.5f, 0.57f}, 0.36f, rgb(150, 16, 20)), circle({0.49f, 0.55f}, 0.33f, rgb(214, 34, 34)),
            circle({0.37f, 0.45f}, 0.08f, rgb(246, 130, 120)),
            line({{0.5f, 0.26f}, {0.53f, 0.1f}}, 0.05f, rgb(100, 62, 28)),
            ellipse({0.66f, 0.16f}, {0.13f, 0.055f}, -0.5f, rgb(70, 160, 56))};
}

std::vector<IconShape> banana() {
    std::vector<glm::vec2> arc;
    for (int i = 0; i <= 16; ++i) {
        // Runs from 27 to 153 degrees: the ends sit near y 0.38 and the middle at 0.62, so the
        // fruit sags.
        const float a = kPi * (0.15f + 0.7f * static_cast<float>(i) / 16.0f);
        arc.push_back({0.5f - 0.36f * std::cos(a), 0.18f + 0.44f * std::sin(a)});
    }
    // The paler line leaves out the first and last points, so the darker one shows at the tips as
    // well as along the edges.
    return {line(arc, 0.2f, rgb(196, 150, 20)),
            line(std::vector<glm::vec2>(arc.begin() + 1, arc.end() - 1), 0.15f, rgb(250, 214, 60)),
            circle(arc.front(), 0.05f, rgb(90, 62, 24)), circle(arc.back(), 0.04f, rgb(90, 62, 24))};
}

std::vector<IconShape> bread() {
    return {ellipse({0.5f, 0.5f}, {0.42f, 0.28f}, 0.0f, rgb(150, 88, 30)),
            ellipse({0.5f, 0.47f}, {0.39f, 0.24f}, 0.0f, rgb(214, 142, 62)),
            line({{0.3f, 0.36f}, {0.36f, 0.58f}}, 0.04f, rgb(246, 222, 160)),
            line({{0.47f, 0.33f}, {0.53f, 0.6f}}, 0.04f, rgb(246, 222, 160)),
            line({{0.64f, 0.36f}, {0.7f, 0.58f}}, 0.04f, rgb(246, 222, 160))};
}

std::vector<IconShape> orange() {
    return {circle({0.5f, 0.55f}, 0.37f, rgb(196, 96, 8)), circle({0.5f, 0.54f}, 0.34f, rgb(250, 146, 28)),
            circle({0.38f, 0.43f}, 0.07f, rgb(255, 200, 120)), circle({0.5f, 0.2f}, 0.04f, rgb(80, 110, 30)),
            ellipse({0.62f, 0.16f}, {0.11f, 0.045f}, -0.35f, rgb(60, 150, 50))};
}

std::vector<IconShape> watermelon() {
    std::vector<IconShape> shapes{half_disc({0.5f, 0.3f}, 0.44f, rgb(40, 128, 48)),
                                  half_disc({0.5f, 0.3f}, 0.39f, rgb(236, 242, 210)),
                                  half_disc({0.5f, 0.3f}, 0.35f, rgb(236, 56, 66))};
    for (int i = 0; i < 5; ++i) {
        // Angles from 0.22 to 0.78 pi, symmetric about straight down.
        const float a = kPi * (0.22f + 0.14f * static_cast<float>(i));
        const float d = i % 2 == 0 ? 0.18f : 0.25f;
        // The turn points each seed's long axis at the slice's centre: the middle seed, at half
        // pi, gets a turn of 0 and stands upright.
        shapes.push_back(ellipse({0.5f + d * std::cos(a), 0.3f + d * std::sin(a)}, {0.022f, 0.04f},
                                 a - kPi * 0.5f, rgb(30, 20, 18)));
    }
    return shapes;
}

using IconMaker = std::vector<IconShape> (*)();

// Built on the first call. The keys view string literals, so they stay valid; a new food needs its
// function and an entry here.
const std::map<std::string_view, IconMaker>& icon_makers() {
    static const std::map<std::string_view, IconMaker> kIcons{{"apple", apple},
                                                              {"banana", banana},
                                                              {"bread", bread},
                                                              {"orange", orange},
                                                              {"watermelon", watermelon}};
    return kIcons;
}

} // namespace

std::optional<std::vector<IconShape>> food_icon(std::string_view sprite) {
    auto it = icon_makers().find(sprite);
    if (it == icon_makers().end()) return std::nullopt;
    return it->second();
}

bool is_food_sprite(std::string_view sprite) {
    return icon_makers().contains(sprite);
}

} // namespace yearling
