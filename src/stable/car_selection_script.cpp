/*
 * Runs the horse shop over the profile store, with `currentBus` as the horse on view. Changing the
 * view goes through BusStatus(), which redraws the lock and price and also stores an owned horse
 * as the selected one. Three controls lead to buy_viewed_horse(), which checks the price, stores
 * ownership and the new balance, then calls BusStatus() again. The arrows set a flag that makes
 * update() glide the camera to the viewed horse's pose. Horses count from 1 and the scene's lists
 * from 0, so lookups subtract one.
 */
#include "stable/car_selection_script.hpp"

#include "platform/ads/ads_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/analytics.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/profile_keys.hpp"
#include "stable/horse_customization_script.hpp"
#include "stable/pose_glide.hpp"
#include "stable/stable_lists.hpp"

namespace yearling {

void CarSelectionScript::describe(TypeBuilder<CarSelectionScript>& type) {
    using C = CarSelectionScript;
    // The strings are what fields are looked up by, odd spellings included;
    // hide_horse_selection_panel() does such a lookup on another component. Renaming a member is
    // harmless, but renaming its string breaks whatever refers to it.
    type.field("horseSelections", &C::horseSelections)
        .field("horseCustomiztionUi", &C::horseCustomiztionUi)
        .field("horseCustomiztion", &C::horseCustomiztion)
        .field("cashText", &C::cashText)
        .field("CashTextShop", &C::CashTextShop)
        .field("DiamondText", &C::DiamondText)
        .field("DiamondTextShop", &C::DiamondTextShop)
        .field("BuyButton", &C::BuyButton)
        .field("Locked", &C::Locked)
        .field("VehiclePriceText", &C::VehiclePriceText)
        .field("CoinImage", &C::CoinImage)
        .field("BuyDialog", &C::BuyDialog)
        .field("NotEnoughCashDialog", &C::NotEnoughCashDialog)
        .field("buyskillbtn", &C::buyskillbtn)
        .field("skillpricettext", &C::skillpricettext)
        .field("skillprice", &C::skillprice)
        .field("skilllocked", &C::skilllocked)
        .field("VideoButton", &C::VideoButton)
        .field("VideoBtnShop", &C::VideoBtnShop)
        .field("WolfPrices", &C::WolfPrices)
        .field("BtnHighLight", &C::BtnHighLight)
        .field("currentBus", &C::currentBus)
        .field("currentMode", &C::currentMode)
        .field("EnvLocked", &C::EnvLocked)
        .field("EnvHighLight", &C::EnvHighLight)
        .field("totalEnv", &C::totalEnv)
        .field("EnvPrices", &C::EnvPrices)
        .field("NotEnoughText", &C::NotEnoughText)
        .field("Can", &C::Can)
        .field("Loading", &C::Loading)
        .field("Cam", &C::Cam)
        .field("CamPoints", &C::CamPoints)
        .field("ismove", &C::ismove)
        .field("skilln", &C::skilln);
    // Controls reach these methods by the same kind of name, so the strings have to stay as they
    // are too.
    type.operation("LeftButtonClicked", &C::LeftButtonClicked)
        .operation("RightButtonClicked", &C::RightButtonClicked)
        .operation("PlayerTextureBtnClicked", &C::PlayerTextureBtnClicked)
        .operation("BuyButtonClicked", &C::BuyButtonClicked)
        .operation("YesButtonClickedBuyDialog", &C::YesButtonClickedBuyDialog)
        .operation("NoButtonClickedBuyDialog", &C::NoButtonClickedBuyDialog)
        .operation("OkButtonNotEnoughCash", &C::OkButtonNotEnoughCash)
        .operation("SelectButtonClicked", &C::SelectButtonClicked)
        .operation("BackBtnClicked", &C::BackBtnClicked)
        .operation("EnvSelectionClicked", &C::EnvSelectionClicked)
        .operation("BuyEnvBtnClicked", &C::BuyEnvBtnClicked)
        .operation("checkskillstatus", &C::checkskillstatus)
        .operation("buyskillbtnclicked", &C::buyskillbtnclicked)
        .operation("skillunlock", &C::skillunlock)
        .operation("VideoButtonClicked", &C::VideoButtonClicked)
        .operation("AdCall", &C::AdCall);
}

void CarSelectionScript::start() {
    ProfileStore& store = profile();
    // The value read replaces the scene's price, which is itself handed to the key. The loop stops
    // at the skill count or at the end of the list, whichever comes first, so a short list is not
    // indexed past its end.
    for (int i = 0; i < kSkillCount && static_cast<std::size_t>(i) < skillprice.size(); ++i) {
        auto& price = skillprice[static_cast<std::size_t>(i)];
        price = read(store, keys::skill_price(i, price));
    }
    // Has to be read before open_environments(), which uses it to decide how many locks to hide.
    totalEnv = read(store, keys::TotalEnv);
    ismove = false;
    open_environments();
    currentMode = read(store, keys::SelectedMode);
    HideAllEnvHighlight();
    set_shown(entry_of(EnvHighLight, static_cast<long>(currentMode) - 1), true);
    currentBus = read(store, keys::SelectedBus);
    if (currentBus < 1 || currentBus > kHorseCount)
        currentBus = 1; // a stored value of no horse: the free one
    engine().set_time_scale(1.0f);
    HideAllHighlight();
    set_shown(entry_of(BtnHighLight, currentBus - 1), true);
    // Horse 1 counts as owned, so when a bad stored number was replaced by 1 above, this call also
    // writes the repaired value back.
    BusStatus(currentBus);
    Node* camera = Cam.get();
    // The opening view is set directly. `ismove` is false here, so update() leaves the camera
    // alone until an arrow starts a glide.
    if (Node* pose = entry_of(CamPoints, currentBus - 1); camera && pose) place_at(*camera, *pose);
    // Despite the key's name, a stored 1 means the skill is unlocked. Entry i belongs to skill i +
    // 1, so entry 0 reads the flag of skill 1.
    for (std::size_t i = 0; i < skilllocked.size(); ++i)
        if (read(store, keys::skill_locked(static_cast<int>(i) + 1)) == 1) set_shown(skilllocked[i], false);
    engine().analytics().progression(ProgressionStatus::Start, "Horse Selection Screen 2");
}

void CarSelectionScript::update() {
    if (ismove) {
        Node* camera = Cam.get();
        // Looked up anew each frame, so a second arrow press during a glide turns the camera
        // toward the newest horse. A false result from glide_toward() ends the movement.
        Node* pose = entry_of(CamPoints, currentBus - 1);
        if (camera && pose && !glide_toward(*camera, *pose, dt())) ismove = false;
    }
    // The buttons are only switched on here and not off again, which is why VideoButtonClicked()
    // asks for availability once more.
    if (engine().ads().rewarded_available()) {
        set_shown(VideoButton, true);
        set_shown(VideoBtnShop, true);
    }
}

// Horse 1 is owned without any stored flag; the others need a stored 1.
bool CarSelectionScript::owns_horse(int horse) const {
    return horse == 1 || read(profile(), keys::bus_status(horse)) == 1;
}

// Viewing an owned horse is already a selection, because this stores it. A locked horse leaves the
// stored number alone, and that is what BackBtnClicked() relies on to return to the last owned
// horse. A number outside 1 to 5, or a status other than 0 or 1, changes nothing.
void CarSelectionScript::BusStatus(int busNumber) {
    if (busNumber < 1 || busNumber > kHorseCount) return;
    const std::int32_t status = busNumber == 1 ? 1 : read(profile(), keys::bus_status(busNumber));
    if (status == 1) {
        set_shown(Locked, false);
        set_shown(BuyButton, false);
        set_shown(CoinImage, false);
        show_text(VehiclePriceText, "");
        write(profile(), keys::SelectedBus, busNumber);
    } else if (status == 0) {
        set_shown(Locked, true);
        set_shown(BuyButton, true);
        set_shown(CoinImage, true);
        // Horse 3 reads entry 2. Without an entry the price text is left empty rather than showing
        // an old price.
        const int* price = value_of(WolfPrices, busNumber - 1);
        show_text(VehiclePriceText, price ? number_text(*price) : "");
    }
}

void CarSelectionScript::HideAllHighlight() {
    for (const Handle<Node>& highlight : BtnHighLight)
        set_shown(highlight, false);
}

void CarSelectionScript::HideAllEnvHighlight() {
    for (const Handle<Node>& highlight : EnvHighLight)
        set_shown(highlight, false);
}

void CarSelectionScript::LeftButtonClicked() {
    ismove = true;
    // Steps down in a ring: 3 gives 2, and 1 gives 5.
    currentBus = currentBus <= 1 ? kHorseCount : currentBus - 1;
    BusStatus(currentBus);
}

void CarSelectionScript::RightButtonClicked() {
    ismove = true;
    // Steps up in the same ring: 4 gives 5, while 5 + 1 exceeds the count and gives 1.
    currentBus = currentBus + 1 > kHorseCount ? 1 : currentBus + 1;
    BusStatus(currentBus);
}

void CarSelectionScript::PlayerTextureBtnClicked(int Val) {
    if (Val < 1 || Val > kHorseCount) {
        log().write("PlayerTextureBtnClicked: no horse " + number_text(Val));
        return;
    }
    currentBus = Val;
    BusStatus(currentBus);
    // Clearing the whole list first spares the code from remembering which highlight was lit.
    HideAllHighlight();
    set_shown(entry_of(BtnHighLight, Val - 1), true);
}

// True means the horse is owned on return, whether it was bought now or earlier. A missing price
// or too few coins gives false with nothing written. `texts` chooses which coin texts are
// refreshed and travels on with the currency event.
bool CarSelectionScript::buy_viewed_horse(unsigned texts) {
    ProfileStore& store = profile();
    if (owns_horse(currentBus)) { // nothing to pay: only the lock state
        BusStatus(currentBus);
        return true;
    }
    const int* price = value_of(WolfPrices, currentBus - 1);
    if (!price) {
        log().write("CarSelectionScript: no price for horse " + number_text(currentBus));
        return false;
    }
    // A balance equal to the price is enough: 500 coins buy a horse at 500, 499 do not.
    if (read(store, keys::Cash) < *price) {
        set_shown(NotEnoughCashDialog, true);
        return false;
    }
    // Must be stored before BusStatus() runs below. That method reads the flag back and would
    // otherwise draw the horse just paid for as locked.
    write(store, keys::bus_status(currentBus), 1);
    const std::int32_t cash = take_held(read(store, keys::Cash), *price);
    write(store, keys::Cash, cash);
    show_coins(cash, texts);
    BusStatus(currentBus);
    write(store, keys::SelectedBus, currentBus);
    return true;
}

void CarSelectionScript::BuyButtonClicked() {
    buy_viewed_horse(kCoinHud | kCoinShop);
}

void CarSelectionScript::YesButtonClickedBuyDialog() {
    // The question closes before the purchase runs, so when coins are short only the not-enough
    // dialog remains open.
    set_shown(BuyDialog, false);
    buy_viewed_horse(kCoinHud);
}

void CarSelectionScript::NoButtonClickedBuyDialog() {
    set_shown(BuyDialog, false);
    BusStatus(currentBus);
}

void CarSelectionScript::OkButtonNotEnoughCash() {
    set_shown(NotEnoughCashDialog, false);
}

void CarSelectionScript::SelectButtonClicked() {
    if (!owns_horse(currentBus)) {
        buy_viewed_horse(kCoinHud | kCoinShop); // on success the player stays on the stable
        return;
    }
    write(profile(), keys::SelectedBus, currentBus);
    hide_horse_selection_panel();
    set_shown(horseSelections, false);
    set_shown(horseCustomiztionUi, true);
    set_shown(horseCustomiztion, true);
    // The search is for an active component, so it comes after the customization nodes have been
    // shown.
    if (auto* screen = engine().find_active<HorseCustomizationScript>()) screen->cameraOrignal();
}

void CarSelectionScript::BackBtnClicked() {
    // Drops the preview of a locked horse: with horse 2 stored and locked horse 4 on view, the
    // view goes back to 2.
    currentBus = read(profile(), keys::SelectedBus);
    if (currentBus < 1 || currentBus > kHorseCount) currentBus = 1;
    BusStatus(currentBus);
    HideAllHighlight();
    set_shown(entry_of(BtnHighLight, currentBus - 1), true);
}

void CarSelectionScript::hide_horse_selection_panel() {
    // The care controller on this node names the panel; read through its description, since the stable
    // does not reach into the care scene's code.
    for (const auto& component : node().components()) {
        const TypeInfo& info = component->type_info();
        if (info.name != "MainMenuScript") continue;
        // The type and field are matched as text at run time, so this spelling must equal the one
        // the other component registers. A mismatch raises no error; the panel simply stays as it
        // was.
        if (const FieldInfo* field = info.find_field("HorseSelecion")) {
            const Value value = field->get(*component);
            if (const auto* ref = value.as<ObjectRef>())
                if (auto* panel = dynamic_cast<Node*>(ref->get())) panel->set_active(false);
        }
        // The search ends at the first component of that type, even if it had no usable field.
        return;
    }
}

void CarSelectionScript::show_coins(std::int32_t cash, unsigned texts) {
    if (texts & kCoinHud) show_text(cashText, number_text(cash));
    if (texts & kCoinShop) show_text(CashTextShop, number_text(cash));
    // Callers store the new balance before this, so listeners that read the store find the same
    // amount as in the event. The diamonds are filled in unchanged, and the flags tell which texts
    // are concerned.
    GameEvents::of(engine()).currency_changed.raise({cash, read(profile(), keys::Diamond), texts});
}

void CarSelectionScript::show_diamonds(std::int32_t diamonds) {
    show_text(DiamondText, number_text(diamonds));
    show_text(DiamondTextShop, number_text(diamonds));
    // The mirror of show_coins(): here the coins are the unchanged half, and the flags name both
    // diamond texts.
    GameEvents::of(engine()).currency_changed.raise(
        {read(profile(), keys::Cash), diamonds, kDiamondHud | kDiamondShop});
}

} // namespace yearling
