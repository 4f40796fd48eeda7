/*
 * Dresses a horse model from the player's stored choices whenever it is enabled. on_enable() reads
 * three item numbers and hands each to its own method, which records the number and lets
 * show_only_item() display it in the matching list. A choice changed while the model is active
 * shows at the next enabling.
 */
#include "stable/gameplay_customization.hpp"

#include "profile/profile_keys.hpp"
#include "stable/horse_items.hpp"

namespace yearling {

void GameplayCustomization::describe(TypeBuilder<GameplayCustomization>& type) {
    using G = GameplayCustomization;
    type.field("horseBlanket", &G::horseBlanket)
        .field("horseMouth", &G::horseMouth)
        .field("backLeftLeg", &G::backLeftLeg)
        .field("backRightLeg", &G::backRightLeg)
        .field("frontLefttLeg", &G::frontLefttLeg)
        .field("frontRightLeg", &G::frontRightLeg)
        .field("currentHorseBlanket", &G::currentHorseBlanket)
        .field("CurrentHorseLeg", &G::CurrentHorseLeg)
        .field("currentHorseFade", &G::currentHorseFade)
        .operation("HorseBlanket", &G::HorseBlanket)
        .operation("HorseM", &G::HorseM)
        .operation("horseLeg", &G::horseLeg);
}

void GameplayCustomization::on_enable() {
    const ProfileStore& store = profile();
    const std::int32_t blanket = read(store, keys::SelectedBlanket);
    const std::int32_t leg = read(store, keys::SelectedLeg);
    const std::int32_t face = read(store, keys::SelectedFace);
    HorseBlanket(blanket);
    HorseM(face);
    horseLeg(leg);
}

void GameplayCustomization::HorseBlanket(int value) {
    currentHorseBlanket = value;
    show_only_item(horseBlanket, value);
}

// Takes the face item, which is shown from `horseMouth` and recorded in `currentHorseFade`.
void GameplayCustomization::HorseM(int value) {
    currentHorseFade = value;
    show_only_item(horseMouth, value);
}

void GameplayCustomization::horseLeg(int value) {
    CurrentHorseLeg = value;
    // One number dresses all four legs, so the four lists must keep their items in the same order
    // or the legs will not match.
    for (const auto* legs : {&backLeftLeg, &backRightLeg, &frontLefttLeg, &frontRightLeg})
        show_only_item(*legs, value);
}

} // namespace yearling
