// MainMenuScript: the attribute panel's upgrades of health, defence and attack.
#include "menu/main_menu_script.hpp"

#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void MainMenuScript::HealthAttributeBtnClicked() {
    upgrade(Attribute::Health, HealthAttributeText, HealthAmount, HealthTextStats);
}

void MainMenuScript::DefenceAttributeBtnClicked() {
    upgrade(Attribute::Defence, DefenceAttributeText, DefenceAmount, DefenceTextStats);
}

void MainMenuScript::AttackAttributeBtnClicked() {
    upgrade(Attribute::Attack, AttackattributeText, AttackAmount, AttackTextStats);
}

// The combat label CPText keeps its start-up value until the care scene starts again.
void MainMenuScript::upgrade(Attribute attribute, const Handle<Text>& level_label,
                             const Handle<Text>& price_label, const Handle<Text>& value_label) {
    const std::optional<UpgradeOutcome> bought = buy_upgrade(profile(), attribute, log());
    if (!bought) return;
    // Both coin texts, so the shop's label shows the new total too, not the one of the scene's start.
    show_cash(bought->cash);
    show_text(level_label, number_text(bought->level));
    show_text(price_label, number_text(bought->price));
    show_text(value_label, bought->value);
    play_coin_sound();
}

void MainMenuScript::play_coin_sound() {
    if (AudioSource* sound = coinSound.get()) sound->Play();
}

} // namespace yearling
