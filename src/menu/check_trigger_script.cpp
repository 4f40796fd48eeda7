/*
 * Turns a trigger contact into one meal. The tag of the entering node selects the stored food
 * count, and a tag without one ends the handling at once. The care bar goes through the scene's
 * active menu, while the count label goes through the Handler handle, so either can be absent
 * without stopping the rest.
 */
#include "menu/check_trigger_script.hpp"

#include "menu/foods.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/devices/animator.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

namespace {

constexpr const char* kEating = "Food"; // the foal's animator parameter while it eats

} // namespace

void CheckTriggerScript::describe(TypeBuilder<CheckTriggerScript>& type) {
    using C = CheckTriggerScript;
    type.field("Horse", &C::Horse).field("HorseFeedSound", &C::HorseFeedSound).field("Handler", &C::Handler);
    type.operation("BackToIdle", &C::BackToIdle);
}

void CheckTriggerScript::on_trigger_enter(Node& other) {
    const IntKey* food = food_key(other.tag());
    if (!food) return; // the foal's own body, a brush, anything else
    // Compares addresses, not contents, so food_key has to return the key object itself and not a
    // copy.
    const bool apple = food == &keys::Apple;

    if (MainMenuScript* menu = engine().find_active<MainMenuScript>()) {
        menu->raise_care_bar();
    } else {
        log().write("CheckTriggerScript: no care controller to feed the bar");
    }
    if (apple) log().write("apple...hello");
    // The collider that enters sits below the copy's own node, so the parent is what gets hidden.
    if (Node* copy = other.parent()) copy->set_active(false);

    if (Node* horse = Horse.get())
        if (Animator* animator = horse->get_component<Animator>()) animator->SetBool(kEating, true);
    if (AudioSource* sound = HorseFeedSound.get()) sound->Play();
    start_sequence(BackToIdle(kEating));

    ProfileStore& store = profile();
    const std::int32_t count = food_count(store, *food);
    // A count of 3 becomes 2; a count of 0 stays 0, though the meal still plays.
    const std::int32_t left = count > 0 ? count - 1 : 0; // never below none
    write(store, *food, left);
    if (MainMenuScript* handler = Handler.get())
        show_text(handler->count_text_of(food->text), number_text(left));
    if (apple) write(store, keys::firstTimeFood, 1);
}

// The name is taken by value so that the sequence owns it during the wait.
Sequence CheckTriggerScript::BackToIdle(std::string parameter) {
    co_await wait(1.0);
    if (Node* horse = Horse.get())
        if (Animator* animator = horse->get_component<Animator>()) animator->SetBool(parameter, false);
}

} // namespace yearling
