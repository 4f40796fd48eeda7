/*
 * Turns each gain of one stat into a flying number. The subscription lasts from enable to disable,
 * and greet settles a canvas start point before handing the text and target to
 * spawn_flying_number.
 */
#include "effects/stat_cue.hpp"

#include "effects/flying_number.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

void StatCue::describe(TypeBuilder<StatCue>& type) {
    using C = StatCue;
    type.field("stat", &C::stat)
        .field("number", &C::number)
        .field("target", &C::target)
        .field("origin", &C::origin)
        .field("prefix", &C::prefix)
        .field("suffix", &C::suffix)
        .field("lift", &C::lift)
        .field("offset", &C::offset);
}

void StatCue::on_enable() {
    gains_ = GameEvents::of(engine()).stat_gained.subscribe(*this, [this](const StatGained& gain) {
        if (gain.stat == stat) greet(gain);
    });
}

void StatCue::on_disable() {
    gains_.disconnect();
}

void StatCue::greet(const StatGained& gain) {
    // Counted before the template check, so gains are tallied even when no number can be shown.
    ++greeted_;
    const Node* original = number.get();
    if (!original) return;
    glm::vec2 from{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}; // no origin: the canvas centre
    if (const Node* start = origin.get())
        from = has_canvas_rect(*start)
                   ? canvas_rect_of(*start).centre()
                   : canvas_point_of(engine(), start->position() + glm::vec3(0.0f, lift, 0.0f));
    // The offset is in canvas units, so it is added after any projection from the world, and to
    // the default centre too.
    spawn_flying_number(*original, prefix + number_text(gain.amount) + suffix, from + offset, target.get());
}

} // namespace yearling
