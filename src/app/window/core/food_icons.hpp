#pragma once
// Pictures of the five foods for buttons and shop cards, as flat shapes in a unit square (0,0 top left,
// 1,1 bottom right, y down) that the UI renderer scales into a widget's rect: circles, convex polygons and
// thick lines, drawn in order.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace yearling {

struct IconShape {
    enum class Kind { Circle, Polygon, Line };
    Kind kind = Kind::Circle;
    std::vector<glm::vec2> points; // a circle's centre; a convex polygon's corners; a line's points
    float size = 0.0f;             // a circle's radius, a line's thickness, in units of the square
    glm::vec4 color{1.0f};
};

// The sprite names "apple", "banana", "bread", "orange" and "watermelon"; nullopt for any other name.
std::optional<std::vector<IconShape>> food_icon(std::string_view sprite);
bool is_food_sprite(std::string_view sprite); // food_icon has a picture for it

} // namespace yearling
