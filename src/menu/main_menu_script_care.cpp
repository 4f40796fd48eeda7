// MainMenuScript: the care bar. Missions take a quarter off it, feeding puts one back; while it is empty the
// three mission nodes are shown.
#include <algorithm>
#include <cmath>

#include "menu/main_menu_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

namespace {

constexpr float kCareStep = 0.25f;

std::string care_value_text(float shown) {
    return "Care " + number_text(static_cast<int>(std::lround(shown * 100.0f))) + " / 100";
}

} // namespace

void MainMenuScript::show_care_bar() {
    float fill = read(profile(), keys::HealthAmount);
    if (Image* bar = HealthCareImage.get()) {
        bar->set_fill_amount(fill);
        fill = bar->fill_amount(); // as the bar shows it: a stored 1.25 reads as full
    }
    log().write("fillbar" + number_text(fill));
    show_text(careBarText, care_value_text(care_fill()));
}

void MainMenuScript::show_mission_nodes(bool shown) {
    set_shown(jumpBtn, shown);
    set_shown(angryByn, shown);
    set_shown(familyBtn, shown);
}

float MainMenuScript::care_fill() const {
    if (const Image* bar = HealthCareImage.get()) return bar->fill_amount();
    const float stored = read(profile(), keys::HealthAmount);
    return std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
}

void MainMenuScript::set_care_fill(float amount) {
    if (Image* bar = HealthCareImage.get()) bar->set_fill_amount(amount);
    write(profile(), keys::HealthAmount, amount);
    show_text(careBarText, care_value_text(care_fill()));
}

void MainMenuScript::raise_care_bar() {
    set_care_fill(care_fill() + kCareStep); // stored as it is: a full bar fed keeps 1.25
    show_mission_nodes(false);
    write(profile(), keys::ABtn, 0);
}

void MainMenuScript::HorseCareHealth() {
    if (read(profile(), keys::ABtn) != 0) return; // already empty
    set_care_fill(care_fill() - kCareStep);
    if (care_fill() != 0.0f) return;
    write(profile(), keys::ABtn, 1);
    show_mission_nodes(true);
}

} // namespace yearling
