/*
 * Counts hurdle hits and turns them into lost health, a brief damage effect and, at the limit, a
 * failed run. FreeModeScript, when one is active, times the effect and handles the failure;
 * otherwise the effect is timed here and the failure is only logged. That script also resets the
 * counters through new_run.
 */
#include "freerun/free_mode_player_script.hpp"

#include "freerun/free_mode_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"

namespace yearling {

void FreeModePlayerScript::describe(TypeBuilder<FreeModePlayerScript>& type) {
    using P = FreeModePlayerScript;
    type.field("health", &P::health)
        .field("currentHealth", &P::currentHealth)
        .field("Hvalue", &P::Hvalue)
        .field("fill", &P::fill)
        .field("failDialogue", &P::failDialogue)
        .field("CheckPointSound", &P::CheckPointSound)
        .field("damageEffect", &P::damageEffect);
}

void FreeModePlayerScript::start() {
    health = kFullHealth;
    currentHealth = kFullHealth;
    Hvalue = 0;
    GameEvents::of(engine()).gameplay_volume.raise(0.4f);
}

// health stays as start set it, since it is the full amount that the bar's fill is divided by.
void FreeModePlayerScript::new_run() {
    currentHealth = kFullHealth;
    Hvalue = 0;
}

void FreeModePlayerScript::on_collision_enter(Node& other) {
    if (!other.compare_tag("Hurdle")) return;
    BoxCollider* box = other.get_component<BoxCollider>();
    // The disabled box is itself the record that this hurdle was counted; it holds until
    // FreeModeScript::HurdelColider enables the boxes again.
    if (box && !box->enabled()) return; // counted already this run
    if (box) box->set_enabled(false);
    ++Hvalue;
    // The run's controller times the effect: the fourth hit hides this horse, which would cut it short.
    FreeModeScript* run = engine().find_active<FreeModeScript>();
    // Each of these hits takes one point: after the third, 1 of 4 is left and the bar shows 0.25;
    // the fourth empties it.
    if (Hvalue <= kHitsToFail) {
        currentHealth -= 1.0f;
        if (run) {
            run->show_hit(damageEffect);
        } else {
            set_shown(damageEffect, true);
            start_sequence(hit_effect());
        }
        if (Image* bar = fill.get()) bar->set_fill_amount(health != 0.0f ? currentHealth / health : 0.0f);
    }
    // The run fails once, at the fourth hit; a hit after it changes nothing more.
    if (Hvalue != kHitsToFail) return;
    log().write("hvalue....");
    if (run) {
        run->run_failed(failDialogue);
    } else {
        log().write("FreeModePlayerScript: no active FreeModeScript to end the run");
    }
}

Sequence FreeModePlayerScript::hit_effect() {
    co_await wait(kHitEffectSeconds);
    set_shown(damageEffect, false);
}

void FreeModePlayerScript::on_trigger_enter(Node& other) {
    if (!other.compare_tag("CheckPoint")) return;
    if (AudioSource* sound = CheckPointSound.get()) sound->Play();
    other.set_active(false);
    log().write("checkPoint");
}

} // namespace yearling
