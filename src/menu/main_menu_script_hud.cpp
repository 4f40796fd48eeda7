// MainMenuScript: the heads-up display filled from the profile, and the currency operations.
#include "menu/main_menu_script.hpp"

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

// Puts one total into both coin labels, the heads-up one and the shop's. It neither reads nor
// writes the profile, so the caller must pass the same total that it stores: AddCash writes first,
// GiftBtnClicked shows first.
void MainMenuScript::show_cash(std::int32_t cash) {
    show_text(CashText, number_text(cash));
    show_text(CashTextShop, number_text(cash));
}

void MainMenuScript::show_diamonds(std::int32_t diamonds) {
    show_text(Diamondtext, number_text(diamonds));
    show_text(DiamondTextShop, number_text(diamonds));
}

// Earners and missions elsewhere reach the controller while it is in the active scene, enabled or not.
void MainMenuScript::awake() {
    GameEvents& events = GameEvents::of(engine());
    // The activity test runs at each delivery, not when subscribing, so a controller whose node is
    // hidden for a while reacts again once the node is shown.
    currency_ = events.currency_changed.subscribe(*this, [this](const CurrencyChanged& change) {
        if (node().active_in_hierarchy()) show_currency(change);
    });
    lower_care_bar_ = events.lower_care_bar.subscribe(*this, [this] {
        if (node().active_in_hierarchy()) HorseCareHealth();
    });
    listen_to_missions();
}

// Ends four connections: two made in awake and two in listen_to_missions. A connection added to
// either belongs here too.
void MainMenuScript::on_destroy() {
    currency_.disconnect();
    lower_care_bar_.disconnect();
    complete_sound_.disconnect();
    gameplay_volume_.disconnect();
}

// The bits in change.texts name the labels to rewrite; a label whose bit is clear keeps its text.
// A watched video sends kCoinHud | kCoinShop, so both coin labels change and the diamond ones
// stay.
void MainMenuScript::show_currency(const CurrencyChanged& change) {
    if (change.texts & kCoinHud) show_text(CashText, number_text(change.cash));
    if (change.texts & kCoinShop) show_text(CashTextShop, number_text(change.cash));
    if (change.texts & kDiamondHud) show_text(Diamondtext, number_text(change.diamond));
    if (change.texts & kDiamondShop) show_text(DiamondTextShop, number_text(change.diamond));
}

void MainMenuScript::AddCash(int Val) {
    // The sum is formed in 64 bits so that a large negative Val cannot overflow. With 50 held, -80
    // gives -30 and returns with nothing written, while -50 gives 0 and goes through.
    if (Val < 0 && static_cast<std::int64_t>(read(profile(), keys::Cash)) + Val < 0) return; // no debt
    const std::int32_t cash = add_held(read(profile(), keys::Cash), Val);
    write(profile(), keys::Cash, cash);
    show_cash(cash);
}

void MainMenuScript::AddDiamond(int Val) {
    // The same rule as for coins: spending more than is held leaves profile and labels as they
    // were.
    if (Val < 0 && static_cast<std::int64_t>(read(profile(), keys::Diamond)) + Val < 0) return; // no debt
    const std::int32_t diamonds = add_held(read(profile(), keys::Diamond), Val);
    write(profile(), keys::Diamond, diamonds);
    show_diamonds(diamonds);
}

void MainMenuScript::show_player_texts() {
    const ProfileStore& store = profile();
    show_text(NameText, read(store, keys::Name));
    const std::int32_t level = read(store, keys::PlayerLevel);
    show_text(PlayerLevelText, "LVL " + number_text(level));
    show_text(PlayerLevelTextStats, number_text(level));
    const std::int32_t attack = read(store, keys::Attack);
    show_text(CPText, "CP " + number_text(attack));

    const float experience = read(store, keys::Experience);
    // The threshold is kept in the member and the bar shows the share reached: 30 of 120 fills it
    // to 0.25.
    TotalExperience = read(store, keys::TotalExperience);
    // A threshold of 0 is never stored by the game; an empty bar beats dividing by it.
    if (Image* bar = ExperienceBar.get())
        bar->set_fill_amount(TotalExperience != 0.0f ? experience / TotalExperience : 0.0f);
    const std::string progress = number_text(experience) + " / " + number_text(TotalExperience);
    show_text(ExperienceText, progress);
    show_text(ExperienceTextStats, progress);

    show_text(HuntedAnimalsText, number_text(read(store, keys::HuntedAnimals)));
    show_text(AttackTextStats, number_text(attack));
    show_text(DefenceTextStats, number_text(read(store, keys::Defence)));
}

// Fills the labels that upgrade() later rewrites one attribute at a time. The value labels of
// defence and attack are not set here but in show_player_texts.
void MainMenuScript::show_attributes() {
    const ProfileStore& store = profile();
    show_text(HealthAttributeText, number_text(read(store, keys::HealthAttribute)));
    // The label HealthAmount shows an upgrade price; the profile key of the same name holds the
    // care bar's fill.
    show_text(HealthAmount, number_text(read(store, keys::UpgradeHealthCash)));
    show_text(DefenceAttributeText, number_text(read(store, keys::DefenceAttribute)));
    show_text(DefenceAmount, number_text(read(store, keys::UpgradeDefenceCash)));
    show_text(AttackattributeText, number_text(read(store, keys::AttackAttribute)));
    show_text(AttackAmount, number_text(read(store, keys::UpgradeAttackCash)));
    show_text(HealthTextStats, number_text(read(store, keys::HealthGameplay)));
}

void MainMenuScript::show_food_counts() {
    const ProfileStore& store = profile();
    show_text(AppleCountText, number_text(read(store, keys::Apple)));
    show_text(BananaCountText, number_text(read(store, keys::Banana)));
    show_text(BreadCountText, number_text(read(store, keys::Bread)));
    show_text(OrangeCountText, number_text(read(store, keys::Orange)));
    show_text(WatermelonCountText, number_text(read(store, keys::WaterMelon)));
}

} // namespace yearling
