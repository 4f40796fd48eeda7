#pragma once
// FlyingNumber: a short text ("+1", "+50") that flies from where something was earned to the HUD text whose
// total it changed, and goes on arrival. It hops up first, then sweeps in faster and smaller, fading at the
// end, and makes the target's HudPulse swell as it lands. With no target (or one that is hidden) it floats up
// where it began and fades. Put it on an inactive template (a UI Text) and show copies with
// spawn_flying_number.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/reflection.hpp"
#include "platform/devices/canvas.hpp"

namespace yearling {

class Engine;

class FlyingNumber final : public BehaviourOf<FlyingNumber> {
public:
    static constexpr const char* type_name = "FlyingNumber";
    static void describe(TypeBuilder<FlyingNumber>& type);

    Handle<Node> target;                                       // the widget it flies to
    glm::vec2 from{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}; // canvas point it starts at
    float seconds = 0.9f;                                      // its whole flight
    float hop = 70.0f;                                         // canvas units it hops up first
    float rise = 80.0f;                                        // canvas units it floats up with no target

    glm::vec2 point_at(float t) const; // where it is at progress t (0..1) of its flight
    float progress() const;            // 0 when shown, 1 when it has arrived

protected:
    void start() override;
    void update() override;

private:
    void place(float t);

    float age_ = 0.0f;
    int font_ = 0;
    float alpha_ = 1.0f;
    bool done_ = false;
};

// A shown copy of `original` (a FlyingNumber template) beside it, saying `words`, flying from `from` to
// `target`; nullptr when the template has no FlyingNumber.
Node* spawn_flying_number(const Node& original, const std::string& words, glm::vec2 from, Node* target);

// Where a world point shows on the canvas through the running scene's main camera; the canvas centre when
// there is no camera or the point is behind it.
glm::vec2 canvas_point_of(const Engine& engine, glm::vec3 world);

} // namespace yearling
