#pragma once
// Drawn marks of the UI that must read without colour: the frame and tick of a chosen button, the padlock
// over a locked card, and the small landscapes that name a level's environment at a glance.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/window/core/widget_look.hpp"

struct ImDrawList;

namespace yearling {

void draw_selected(ImDrawList* list, glm::vec2 min, glm::vec2 max, float scale);
void draw_dim_lock(ImDrawList* list, glm::vec2 min, glm::vec2 max, glm::vec4 dim, float radius, float scale);
void draw_landscape(ImDrawList* list, glm::vec2 min, glm::vec2 max, Picture which, float radius);

} // namespace yearling
