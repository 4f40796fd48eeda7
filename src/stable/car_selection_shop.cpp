// The stable's environments, skills, notices and advertisements.
#include "platform/ads/ads_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scene_flow.hpp"
#include "stable/car_selection_script.hpp"
#include "stable/stable_lists.hpp"

namespace yearling {

// The price list decides how many environments exist; the lock and highlight lists may differ in
// length without changing the count.
int CarSelectionScript::environment_count() const {
    return static_cast<int>(EnvPrices.size());
}

// Hides the locks of entries 0 to `totalEnv` - 1: with 2 open and four locks, entries 0 and 1. It
// does not show a lock again, and a count beyond the list stops at its end.
void CarSelectionScript::open_environments() {
    for (long v = 0; v < totalEnv && static_cast<std::size_t>(v) < EnvLocked.size(); ++v)
        set_shown(EnvLocked[static_cast<std::size_t>(v)], false);
}

void CarSelectionScript::EnvSelectionClicked(int val) {
    // The environment number doubles as the build index loaded below, so it must lie within the
    // price list and also exist in the build table.
    if (val < 1 || val > environment_count() || !engine().build_table().by_index(val)) {
        log().write("EnvSelectionClicked: no environment " + number_text(val));
        return;
    }
    HideAllEnvHighlight();
    set_shown(entry_of(EnvHighLight, static_cast<long>(val) - 1), true);
    // Stored before the scene is left, so the choice is already in the profile when the next scene
    // starts.
    write(profile(), keys::SelectedMode, val);
    currentMode = val;
    set_shown(Loading, true);
    leave_scene(engine(), val);
    if (engine().ads().interstitial_available()) engine().ads().show_interstitial();
}

void CarSelectionScript::BuyEnvBtnClicked(int val) {
    ProfileStore& store = profile();
    const std::int32_t open = read(store, keys::TotalEnv);
    // Only the next locked environment is for sale, at its own price; once all are open nothing is.
    if (val < 1 || val > environment_count() || static_cast<long>(val) != static_cast<long>(open) + 1) {
        log().write("BuyEnvBtnClicked: environment " + number_text(val) + " is not the next one for sale");
        return;
    }
    const std::int32_t diamonds = read(store, keys::Diamond);
    // The test above keeps `val` within 1 to the list's size, so the index is valid: environment 3
    // costs entry 2.
    const int price = EnvPrices[static_cast<std::size_t>(val - 1)];
    if (diamonds < price) {
        show_notice();
        return;
    }
    // Writing `val` equals adding one, since only the number right after the open count gets this
    // far.
    write(store, keys::TotalEnv, val);
    // open_environments() works from the member, not from the store, so it has to be refreshed
    // first.
    totalEnv = read(store, keys::TotalEnv);
    open_environments();
    const std::int32_t left = take_held(diamonds, price);
    write(store, keys::Diamond, left);
    show_diamonds(left);
}

// Each call adds a new copy under the canvas and leaves the template as it is, so the notice can
// be shown repeatedly.
void CarSelectionScript::show_notice() {
    Node* notice = NotEnoughText.use("CarSelectionScript.NotEnoughText");
    Node* canvas = Can.use("CarSelectionScript.Can");
    if (!notice || !canvas) return;
    Node& copy = engine().instantiate(*notice, canvas);
    copy.set_position(notice->position());
    copy.set_rotation(notice->rotation());
    // Switched on explicitly, so the notice appears even if the template is kept hidden.
    copy.set_active(true);
}

void CarSelectionScript::checkskillstatus(int val) {
    if (val < 0 || val >= kSkillCount) {
        log().write("checkskillstatus: no skill entry " + number_text(val));
        return;
    }
    // Remembered for buyskillbtnclicked(). Setting it before the early return matters: choosing
    // entry 0 replaces an earlier choice, and the buy then refuses.
    skilln = val;
    if (val == 0) {
        set_shown(buyskillbtn, false);
        return;
    }
    // A stored 0 means the skill is still for sale. The key counts from 1 and the entry from 0, so
    // entry 2 reads the flag of skill 3.
    if (read(profile(), keys::skill_locked(val + 1)) == 0) {
        set_shown(buyskillbtn, true);
        const int* price = value_of(skillprice, val);
        show_text(skillpricettext, price ? number_text(*price) : "");
    } else {
        set_shown(buyskillbtn, false);
    }
}

void CarSelectionScript::buyskillbtnclicked() {
    if (skilln <= 0 || skilln >= kSkillCount) return; // skill 1 is owned from the start
    ProfileStore& store = profile();
    const IntKey owned = keys::skill_locked(skilln + 1);
    if (read(store, owned) == 1) { // bought already: nothing to pay, only its lock state
        set_shown(entry_of(skilllocked, skilln), false);
        set_shown(buyskillbtn, false);
        return;
    }
    const int* price = value_of(skillprice, skilln);
    // Leaves before anything is written, so a skill without a price can't be had for nothing.
    if (!price) return;
    const std::int32_t diamonds = read(store, keys::Diamond);
    if (diamonds < *price) {
        show_notice();
        return;
    }
    write(store, owned, 1);
    set_shown(entry_of(skilllocked, skilln), false);
    set_shown(buyskillbtn, false);
    const std::int32_t left = take_held(diamonds, *price);
    write(store, keys::Diamond, left);
    show_diamonds(left);
}

// Leaves `skilln` alone: which skill the buy button pays for is decided by checkskillstatus().
void CarSelectionScript::skillunlock(int i) {
    if (i < 1 || i >= kSkillCount) return;
    if (const int* price = value_of(skillprice, i)) show_text(skillpricettext, number_text(*price));
}

void CarSelectionScript::VideoButtonClicked() {
    AdsClient& ads = engine().ads();
    if (!ads.rewarded_available()) return;
    Engine& game = engine();
    // The callback may run after this component is gone, so it holds a handle and the engine
    // instead of `this`.
    const Handle<CarSelectionScript> stable(this);
    ads.show_rewarded([&game, stable](bool completed) { pay_stable_video(game, completed, stable); });
    log().write("Video first");
}

void pay_stable_video(Engine& engine, bool completed, const Handle<CarSelectionScript>& stable) {
    if (!completed) return;
    ProfileStore& store = engine.profile();
    // The balance is read when the video ends, not when it starts, so coins gained or spent in
    // between are kept.
    const std::int32_t cash = add_held(read(store, keys::Cash), CarSelectionScript::kVideoReward);
    write(store, keys::Cash, cash);
    // The handle yields null once the stable is gone. The coins are stored by then, so only these
    // two texts are skipped.
    if (CarSelectionScript* shown = stable.get()) {
        show_text(shown->cashText, number_text(cash));
        show_text(shown->CashTextShop, number_text(cash));
    }
    // Whatever scene runs by now shows the new total where its controller has a coin text.
    GameEvents::of(engine).currency_changed.raise({cash, read(store, keys::Diamond), kCoinHud | kCoinShop});
    engine.log().write("Video");
}

void CarSelectionScript::AdCall() {
    if (engine().ads().interstitial_available()) engine().ads().show_interstitial();
}

} // namespace yearling
