/*
 * Moves a text along a canvas path, with position, size and alpha all worked out from one progress
 * value. spawn_flying_number copies the template and sets the copy's words, start point and target
 * before activating it, because start already places the text from those fields. Each update then
 * adds game time to the age and places the text again, until it arrives, pulses a shown target and
 * destroys its node.
 */
#include "effects/flying_number.hpp"

#include <algorithm>
#include <cmath>

#include "effects/hud_pulse.hpp"
#include "platform/core/engine.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {
namespace {

constexpr float kPopShare = 0.15f;   // of the flight: the text pops up to full size
constexpr float kFadeShare = 0.2f;   // of the flight: the text fades at the end
constexpr float kPopSize = 1.3f;     // the pop's peak, times the template's font size
constexpr float kArrivalSize = 0.7f; // the size it arrives at

glm::vec2 bezier(glm::vec2 a, glm::vec2 b, glm::vec2 c, float t) {
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * b + t * t * c;
}

bool shown(const Node* node) {
    return node && node->active_in_hierarchy() && has_canvas_rect(*node);
}

} // namespace

void FlyingNumber::describe(TypeBuilder<FlyingNumber>& type) {
    type.field("target", &FlyingNumber::target)
        .field("from", &FlyingNumber::from)
        .field("seconds", &FlyingNumber::seconds)
        .field("hop", &FlyingNumber::hop)
        .field("rise", &FlyingNumber::rise);
}

// The target is looked up on each call, so the path follows a widget that moves and changes to the
// float if the widget is hidden midway.
glm::vec2 FlyingNumber::point_at(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const Node* goal = target.get();
    if (!shown(goal)) {
        const float out = 1.0f - (1.0f - t) * (1.0f - t);
        return from - glm::vec2(0.0f, rise * out);
    }
    // Slow off the mark and quick at the end, so it reads as pulled in by the total.
    const float eased = t * t * (3.0f - 2.0f * t) * 0.5f + t * t * 0.5f;
    const glm::vec2 to = canvas_rect_of(*goal).centre();
    // Smaller y is higher on the canvas. The middle point only pulls the curve: with a level
    // target and a hop of 70, the text climbs 35 at most.
    return bezier(from, from - glm::vec2(0.0f, hop), to, eased);
}

// A zero or negative duration counts as arrived, which avoids the division and ends the flight on
// the first update.
float FlyingNumber::progress() const {
    if (done_) return 1.0f;
    return seconds > 0.0f ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
}

void FlyingNumber::start() {
    if (const auto* text = node().get_component<Text>()) {
        font_ = text->fontSize;
        alpha_ = text->color.a;
    }
    age_ = 0.0f;
    place(0.0f);
}

void FlyingNumber::update() {
    if (done_) return;
    age_ += dt();
    const float t = progress();
    place(t);
    if (t >= 1.0f) {
        done_ = true;
        if (Node* goal = target.get(); shown(goal))
            if (auto* pulse = goal->get_component<HudPulse>()) pulse->Pulse();
        engine().destroy(node());
    }
}

void FlyingNumber::place(float t) {
    // Shifting by the gap between wanted and present centre works however the rect is anchored.
    if (auto* rect = node().get_component<UiRect>())
        rect->position += point_at(t) - rect->canvas_rect().centre();
    auto* text = node().get_component<Text>();
    if (!text) return;
    float size = 1.0f;
    if (t < kPopShare) {
        const float k = t / kPopShare;
        // A quarter sine wave from 0.6 up to 1.3, which is where the linear shrink below takes
        // over.
        size = 0.6f + (kPopSize - 0.6f) * std::sin(k * 1.5707964f);
    } else {
        const float k = (t - kPopShare) / (1.0f - kPopShare);
        size = kPopSize + (kArrivalSize - kPopSize) * k;
    }
    // Scaled from the size recorded at start, so frames do not compound; the floor of 1 keeps a
    // small font from rounding to zero.
    text->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(font_) * size)));
    // Full alpha until t = 0.8, then linear: at t = 0.9 it is 0.1 / 0.2, half the recorded alpha.
    const float fade = t <= 1.0f - kFadeShare ? 1.0f : (1.0f - t) / kFadeShare;
    text->color.a = alpha_ * fade;
}

Node* spawn_flying_number(const Node& original, const std::string& words, glm::vec2 from, Node* target) {
    if (!original.get_component<FlyingNumber>()) return nullptr;
    Node& copy = original.engine().instantiate(original, original.parent());
    if (auto* text = copy.get_component<Text>()) text->text = words;
    auto* flight = copy.get_component<FlyingNumber>();
    flight->from = from;
    flight->target = target;
    // Placed now: a copy made after this frame's starts is drawn once before its own start runs.
    if (auto* rect = copy.get_component<UiRect>()) rect->position += from - rect->canvas_rect().centre();
    copy.set_active(true);
    return &copy;
}

glm::vec2 canvas_point_of(const Engine& engine, glm::vec3 world) {
    const glm::vec2 centre{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
    const Camera* camera = main_camera(engine.scene());
    if (!camera) return centre;
    return canvas_point(*camera, world).value_or(centre);
}

} // namespace yearling
