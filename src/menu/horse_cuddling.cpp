/*
 * Fills the cuddle bar in small steps and pays coins when it is full. Statusbar is the step: on
 * the foal a drag calls it and it sets istrigger, on a brushing trigger a brush's entry sets
 * istrigger, and from then on update repeats the step each frame. A full bar leads through
 * pay_reward to AddCash, which writes the profile and raises currency_changed. isbarfill guards
 * against a second payment, and the last brush's tag, shared through the controller, decides
 * whether progress carries over.
 */
#include "menu/horse_cuddling.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "menu/main_menu_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/random_source.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

void HorseCuddling::describe(TypeBuilder<HorseCuddling>& type) {
    using H = HorseCuddling;
    type.field("StaminaImage", &H::StaminaImage)
        .field("heart", &H::heart)
        .field("CashText", &H::CashText)
        .field("Reward", &H::Reward)
        .field("can", &H::can)
        .field("isbarfill", &H::isbarfill)
        .field("istrigger", &H::istrigger)
        .field("temp", &H::temp)
        .field("rewardSound", &H::rewardSound)
        .field("BodyDust", &H::BodyDust)
        .field("TailDust", &H::TailDust)
        .field("ManeDust", &H::ManeDust);
    type.operation("Statusbar", &H::Statusbar)
        .operation("AddCash", &H::AddCash)
        .operation("BackBtnClicked", &H::BackBtnClicked)
        .operation("OnMouseDrag", &H::OnMouseDrag);
}

void HorseCuddling::start() {
    set_bar(0.0f);
    isbarfill = false;
    istrigger = false;
}

void HorseCuddling::update() {
    if (istrigger) Statusbar();
}

void HorseCuddling::on_pointer_drag(const PointerEvent&) {
    OnMouseDrag();
}

void HorseCuddling::OnMouseDrag() {
    if (is_foal()) Statusbar();
}

float HorseCuddling::bar() const {
    // The image's own value is the one the next step adds to; bar_ is read only without an image.
    if (const Image* image = StaminaImage.get()) return image->fill_amount();
    return bar_;
}

void HorseCuddling::set_bar(float value) {
    // The clamp makes an overshoot land on exactly 1.0f, which Statusbar tests by equality: 0.99
    // plus a 0.1 s step of 0.025 gives 1.0.
    bar_ = std::clamp(value, 0.0f, 1.0f);
    if (Image* image = StaminaImage.get()) image->set_fill_amount(bar_);
}

void HorseCuddling::Statusbar() {
    set_bar(bar() + kFillPerSecond * dt());
    RandomSource& dice = random();
    // All three draws are made on a brushing trigger too, so a step uses up the same number of
    // random values either way.
    const float a = dice.range(-1.2f, 0.0f);
    const float b = dice.range(0.6f, 1.0f);
    const float c = dice.range(-0.5f, -0.3f);
    if (is_foal()) {
        istrigger = true;
        spawn_heart_at(node().position() + glm::vec3(a, b, c));
    }
    if (bar() != 1.0f || isbarfill || !istrigger) return;

    set_bar(1.0f);
    pay_reward();
    if (is_foal()) {
        isbarfill = true;
        set_enabled(false); // no more filling every frame; on_disable clears the flags and the dust
    }
    // On the foal, on_disable has cleared isbarfill, so it is set here, after the disable, to keep
    // the visit marked as paid.
    isbarfill = true;
    istrigger = false;
    if (AudioSource* sound = rewardSound.get()) sound->Play();
}

void HorseCuddling::spawn_heart_at(glm::vec3 position) {
    const Node* original = heart.get();
    if (!original) return;
    // The template stays hidden; each copy is shown and removes itself (its DestroyScript).
    Node& copy = engine().instantiate(*original);
    copy.set_position(position);
    copy.set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.set_active(true);
}

void HorseCuddling::pay_reward() {
    if (const Node* original = Reward.get()) {
        Node& popup = engine().instantiate(*original, can.get());
        popup.set_position(original->position());
        popup.set_active(true);
        // Must be set before AddCash, which writes the amount into the popup held by temp.
        temp = popup;
    }
    AddCash();
}

void HorseCuddling::AddCash() {
    ProfileStore& store = profile();
    const std::int32_t cash = read(store, keys::Cash);
    const int reward = random().range(kRewardMin, kRewardEnd);
    if (Node* popup = temp.get())
        if (Node* label = popup->child(1))
            if (Text* amount = label->get_component<Text>()) amount->text = fmt::format("+{}", reward);
    const std::int32_t total = add_held(cash, reward);
    show_text(CashText, number_text(total));
    write(store, keys::Cash, total);
    // Raised after the write, so a listener that reads the profile finds the new total.
    GameEvents::of(engine()).currency_changed.raise({total, read(store, keys::Diamond), kCoinHud});
}

void HorseCuddling::BackBtnClicked() {
    set_bar(0.0f);
    isbarfill = false;
    istrigger = false;
    hide_dust();
    // With no last brush, the next brush contact counts as a change and empties the bar.
    last_brush().clear();
}

void HorseCuddling::on_disable() {
    isbarfill = false;
    istrigger = false;
    hide_dust();
}

void HorseCuddling::hide_dust() {
    set_shown(BodyDust, false);
    set_shown(TailDust, false);
    set_shown(ManeDust, false);
}

void HorseCuddling::brush_touches(const std::string& brush, Handle<Node>& dust) {
    istrigger = true;
    std::string& last = last_brush();
    // Brush1 at 0.6 followed by Brush2 falls to 0, while Brush1 coming back goes on from 0.6.
    // isbarfill is left as it is, so changing brushes earns no second reward.
    if (last != brush) {
        set_bar(0.0f); // another brush starts the bar again
        last = brush;
    }
    set_shown(dust, true);
}

void HorseCuddling::on_trigger_enter(Node& other) {
    if (other.compare_tag("Brush1")) {
        brush_touches("Brush1", BodyDust);
    } else if (other.compare_tag("Brush2")) {
        brush_touches("Brush2", TailDust);
    } else if (other.compare_tag("Brush3")) {
        brush_touches("Brush3", ManeDust);
    }
}

void HorseCuddling::on_trigger_exit(Node& other) {
    Handle<Node>* dust = other.compare_tag("Brush1")   ? &BodyDust
                         : other.compare_tag("Brush2") ? &TailDust
                         : other.compare_tag("Brush3") ? &ManeDust
                                                       : nullptr;
    if (!dust) return;
    istrigger = false;
    set_shown(*dust, false);
}

std::string& HorseCuddling::last_brush() {
    // The reference points into the controller, so use it at once and do not store it.
    if (auto* menu = engine().find_active<MainMenuScript>()) return menu->abc;
    return own_brush_;
}

} // namespace yearling
