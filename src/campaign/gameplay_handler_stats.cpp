// GameplayHandlerScript: the stats the horse and the enemy animals change during a run.
#include "campaign/gameplay_handler_script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

float ratio(float part, float whole) {
    return whole != 0.0f ? part / whole : 0.0f; // a zero maximum shows an empty bar
}

} // namespace

// The announced gain is the change that took place, not h: at 95 of 100, an h of 10 stores 100 and
// announces 5. A negative h lowers health, with no lower bound here.
void GameplayHandlerScript::AddHealth(float h) {
    const float before = currenthealth;
    currenthealth = std::min(currenthealth + h, health);
    show_health();
    announce_gain("Health", currenthealth - before);
}

void GameplayHandlerScript::show_health() {
    if (Image* bar = HealthBar.get()) bar->set_fill_amount(ratio(currenthealth, health));
    show_text(HealthText, number_text(currenthealth) + " / " + number_text(health));
}

void GameplayHandlerScript::DamageCall(float h) {
    // Health of 2 or less ends the run before the hit is applied, with no effect or sound. Above
    // that the hit lands first and its result is tested at the end: 10 less 9 leaves 1, which
    // shows the effect and then fails the run.
    if (currenthealth <= 2.0f) {
        fail_because(FailReason::HealthRanOut);
        return;
    }
    currenthealth -= h;
    show_health();
    set_shown(DamageEffect, true);
    play_attack_sound();
    invoke<&GameplayHandlerScript::DamageEffectCall>(kDamageEffectSeconds);
    if (currenthealth < 2.0f) fail_because(FailReason::HealthRanOut);
}

void GameplayHandlerScript::DamageEffectCall() {
    set_shown(DamageEffect, false);
}

void GameplayHandlerScript::play_attack_sound() {
    // AttackingAnimal has to be set before DamageCall runs; a name outside these four plays
    // nothing.
    if (AttackingAnimal == "Bear")
        play(BearAttackSound);
    else if (AttackingAnimal == "Deer")
        play(DeerAttackSound);
    else if (AttackingAnimal == "Fox")
        play(FoxAttackSound);
    else if (AttackingAnimal == "Pig")
        play(PigAttackSound);
}

void GameplayHandlerScript::AddStamina(float s) {
    const float before = stamina;
    stamina = std::min(stamina + s, kMaxStamina);
    show_stamina();
    announce_gain("Stamina", stamina - before);
}

void GameplayHandlerScript::show_stamina() {
    if (Image* bar = StaminaBar.get()) bar->set_fill_amount(stamina / kMaxStamina);
    show_text(StaminaText, number_text(stamina) + " / 100");
}

void GameplayHandlerScript::AddExperience(float h) {
    // A stored NaN would compare false with the threshold on each later call and stay NaN through
    // every addition, so no level could follow.
    if (!std::isfinite(h)) return; // out of range: nothing changes
    const float threshold = read(profile(), keys::TotalExperience);
    const float before = read(profile(), keys::Experience);
    float experience = before;
    // With a threshold of 100 and 90 held, a gain of 20 stores 110 and raises no level yet. The
    // next call, whatever its finite amount, raises the level and stores 0; its difference of -110
    // is not announced.
    if (experience >= threshold) {
        // The level-up takes this gain's place: experience may stand above the threshold until then.
        write(profile(), keys::PlayerLevel, add_held(read(profile(), keys::PlayerLevel), 1));
        experience = 0.0f;
    } else {
        experience += h;
    }
    Experience = experience;
    show_experience(experience, threshold);
    write(profile(), keys::Experience, experience);
    announce_gain("Experience", experience - before);
}

void GameplayHandlerScript::show_experience(float experience, float threshold) {
    if (Image* bar = ExpereinceBar.get()) bar->set_fill_amount(ratio(experience, threshold));
    show_text(ExpereienceText, number_text(experience) + " / " + number_text(threshold));
}

// Earners elsewhere reach the texts while the controller is in the active scene, enabled or not.
void GameplayHandlerScript::awake() {
    currency_ =
        GameEvents::of(engine()).currency_changed.subscribe(*this, [this](const CurrencyChanged& change) {
            if (!node().active_in_hierarchy()) return;
            // The flags are tested separately, so one change can refresh either text, both or
            // neither.
            if (change.texts & kCoinHud) show_text(CashText, number_text(change.cash));
            if (change.texts & kDiamondHud) show_text(DiamondText, number_text(change.diamond));
        });
}

void GameplayHandlerScript::on_destroy() {
    // The callback captures this, so the subscription must not outlive the object.
    currency_.disconnect();
}

void GameplayHandlerScript::AddCash(int Val) {
    // The sum is taken in 64 bits so that it cannot overflow before the test. With 100 held, a Val
    // of -150 gives -50 and changes nothing, while -100 gives 0 and goes on.
    if (Val < 0 && static_cast<std::int64_t>(read(profile(), keys::Cash)) + Val < 0) return; // no debt
    // Read ahead of the write, because the announcement is the stored change, which add_held
    // decides, and not Val.
    const std::int32_t before = read(profile(), keys::Cash);
    Cash = add_held(before, Val);
    show_text(CashText, number_text(Cash));
    write(profile(), keys::Cash, Cash);
    announce_gain("Cash", static_cast<float>(static_cast<std::int64_t>(Cash) - before));
}

void GameplayHandlerScript::AddDiamond(int Val) {
    if (Val < 0 && static_cast<std::int64_t>(read(profile(), keys::Diamond)) + Val < 0) return; // no debt
    const std::int32_t before = read(profile(), keys::Diamond);
    Diamond = add_held(before, Val);
    show_text(DiamondText, number_text(Diamond));
    write(profile(), keys::Diamond, Diamond);
    announce_gain("Diamond", static_cast<float>(static_cast<std::int64_t>(Diamond) - before));
}

// Only gains: the feedback shows what a run earned, and a loss has its own signs (the hit effect).
void GameplayHandlerScript::announce_gain(const char* stat, float amount) {
    // The strict test also silences an add that changed nothing, such as health given at a full
    // bar.
    if (amount > 0.0f) GameEvents::of(engine()).stat_gained.raise({stat, amount});
}

void GameplayHandlerScript::UpdateKillCount(int val) {
    const std::int64_t count = static_cast<std::int64_t>(currentKillCount) + val;
    if (count < 0 || count > std::numeric_limits<std::int32_t>::max())
        return; // out of range: nothing changes
    currentKillCount = static_cast<int>(count);
    show_text(TargetCount, number_text(currentKillCount) + " / " + number_text(LevelWiseTotalKillCount));
    // Levels whose targets are pickups, not animals, end on their own goals.
    const LevelRow* row = level_row(curentLevel);
    // Equality keeps a kill beyond the total from scheduling Comp again: with a total of 5, the
    // step from 4 to 5 schedules it and a sixth kill does not. A level without a row completes on
    // kills too.
    if ((!row || row->kills_complete) && currentKillCount == LevelWiseTotalKillCount)
        invoke<&GameplayHandlerScript::Comp>(kKillTargetCompSeconds);
}

} // namespace yearling
