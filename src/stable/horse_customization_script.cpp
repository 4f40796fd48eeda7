/*
 * Previews and sells blankets, faces and leg items, and moves the camera to suit. Choosing a kind
 * reloads the stored choices and applies all three; applying an item shows it and has BusStatus()
 * redraw the lock and price, storing the item if it is unlocked. The buy button passes the kind
 * and the previewed item to BuyButtonClicked(), which charges coins and then calls BusStatus()
 * again. The kinds share one price list and one set of lock widgets, so the latest BusStatus()
 * call decides what those show.
 */
#include "stable/horse_customization_script.hpp"

#include <cstdint>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/profile_keys.hpp"
#include "stable/horse_items.hpp"
#include "stable/pose_glide.hpp"
#include "stable/stable_lists.hpp"

namespace yearling {

void HorseCustomizationScript::describe(TypeBuilder<HorseCustomizationScript>& type) {
    using H = HorseCustomizationScript;
    type.field("mainCamera", &H::mainCamera)
        .field("originalPos", &H::originalPos)
        .field("CamPoints", &H::CamPoints)
        .field("horseBlanket", &H::horseBlanket)
        .field("horseMouth", &H::horseMouth)
        .field("backLeftLeg", &H::backLeftLeg)
        .field("backRightLeg", &H::backRightLeg)
        .field("frontLefttLeg", &H::frontLefttLeg)
        .field("frontRightLeg", &H::frontRightLeg)
        .field("currentHorseBlanket", &H::currentHorseBlanket)
        .field("CurrentHorseLeg", &H::CurrentHorseLeg)
        .field("currentHorseFade", &H::currentHorseFade)
        .field("CustomizationBtnValue", &H::CustomizationBtnValue)
        .field("NotEnoughCashDialog", &H::NotEnoughCashDialog)
        .field("Locked", &H::Locked)
        .field("BuyButton", &H::BuyButton)
        .field("cashText", &H::cashText)
        .field("CashTextShop", &H::CashTextShop)
        .field("VehiclePriceText", &H::VehiclePriceText)
        .field("HorseCustoPrice", &H::HorseCustoPrice)
        .field("ismove", &H::ismove);
    type.operation("horseCustomizationBtn", &H::horseCustomizationBtn)
        .operation("HorseBlanket", &H::HorseBlanket)
        .operation("HorseM", &H::HorseM)
        .operation("horseLeg", &H::horseLeg)
        .operation("horseCustomizationBuyBtn", &H::horseCustomizationBuyBtn)
        .operation("BuyButtonClicked", &H::BuyButtonClicked)
        .operation("SelectButtonClicked", &H::SelectButtonClicked)
        .operation("HorseSelection", &H::HorseSelection)
        .operation("cameraOrignal", &H::cameraOrignal);
}

void HorseCustomizationScript::start() {
    ismove = false;
    read_choices();
}

void HorseCustomizationScript::update() {
    if (!ismove) return;
    Node* camera = mainCamera.get();
    // The kind number is also the index of its camera pose: 0 for the blanket, 1 for the face, 2
    // for the legs. Without a pose the camera stays where it is.
    const bool has_pose =
        CustomizationBtnValue >= 0 && static_cast<std::size_t>(CustomizationBtnValue) < CamPoints.size();
    Node* pose = has_pose ? CamPoints[static_cast<std::size_t>(CustomizationBtnValue)].get() : nullptr;
    if (camera && pose && !glide_toward(*camera, *pose, dt())) ismove = false;
}

// The three members hold what is on view, which may be a locked item. Reading them again puts the
// stored choices back in their place.
void HorseCustomizationScript::read_choices() {
    const ProfileStore& store = profile();
    currentHorseBlanket = read(store, keys::SelectedBlanket);
    CurrentHorseLeg = read(store, keys::SelectedLeg);
    currentHorseFade = read(store, keys::SelectedFace);
}

void HorseCustomizationScript::horseCustomizationBtn(int value) {
    if (value < 0 || value > 2) {
        log().write("horseCustomizationBtn: no kind " + number_text(value));
        return;
    }
    CustomizationBtnValue = value;
    ismove = true;
    // Discards a preview that was not bought: with blanket 1 stored and a locked blanket on view,
    // changing the kind brings blanket 1 back.
    read_choices();
    HorseM(currentHorseFade);
    horseLeg(CurrentHorseLeg);
    HorseBlanket(currentHorseBlanket);
}

// The item is shown whether or not it is owned, so a locked one can be tried on. Only an unlocked
// one becomes the stored choice, inside BusStatus().
void HorseCustomizationScript::HorseM(int value) {
    currentHorseFade = value;
    show_only_item(horseMouth, value);
    BusStatus(value, face_kind());
}

void HorseCustomizationScript::horseLeg(int value) {
    CurrentHorseLeg = value;
    show_legs(value);
    BusStatus(value, leg_kind());
}

void HorseCustomizationScript::HorseBlanket(int value) {
    currentHorseBlanket = value;
    BusStatus(value, blanket_kind());
    show_only_item(horseBlanket, value);
}

// The four lists are driven by one number and must therefore hold their items in the same order.
void HorseCustomizationScript::show_legs(int value) {
    for (const auto* legs : {&backLeftLeg, &backRightLeg, &frontLefttLeg, &frontRightLeg})
        show_only_item(*legs, value);
}

// BusStatus() calls this just for free or bought items, so previewing a locked one can't overwrite
// the stored choice. The kind carries its own choice key, which keeps the three choices apart.
void HorseCustomizationScript::show_unlocked(const ItemKind& kind, int item) {
    set_shown(Locked, false);
    set_shown(BuyButton, false);
    show_text(VehiclePriceText, "");
    write(profile(), *kind.choice, item);
}

// Items up to `kFreeItems` count as unlocked without a stored flag; the rest, up to
// `kItemsPerKind`, depend on theirs, 1 for bought and 0 for locked. Another flag value leaves the
// widgets as they were.
void HorseCustomizationScript::BusStatus(int busNumber, const ItemKind& kind) {
    if (busNumber < 1 || busNumber > kItemsPerKind) {
        // No such item: nothing to buy and no price to show, and the stored choice stays.
        set_shown(Locked, false);
        set_shown(BuyButton, false);
        show_text(VehiclePriceText, "");
        return;
    }
    if (busNumber <= kFreeItems) {
        show_unlocked(kind, busNumber);
        log().write("hsjs..." + number_text(currentHorseBlanket));
        return;
    }
    const std::int32_t status = read(profile(), keys::item_status(kind.word, busNumber));
    if (status == 1) {
        show_unlocked(kind, busNumber);
        log().write(kind.choice->text + number_text(read(profile(), *kind.choice)));
    } else if (status == 0) {
        set_shown(Locked, true);
        set_shown(BuyButton, true);
        // Prices depend on the item number and not on the kind: item 3 would read entry 2 for a
        // blanket and a face alike. A list that is too short gives an empty text.
        const auto entry = static_cast<std::size_t>(busNumber - 1);
        show_text(VehiclePriceText,
                  entry < HorseCustoPrice.size() ? number_text(HorseCustoPrice[entry]) : "");
    }
}

// Maps the kind number to its description and to the item on view. With no kind chosen from 0 to 2
// it leaves without buying.
void HorseCustomizationScript::horseCustomizationBuyBtn() {
    const ItemKind* kind = nullptr;
    int item = 0;
    switch (CustomizationBtnValue) {
    case 0:
        kind = &blanket_kind();
        item = currentHorseBlanket;
        break;
    case 1:
        kind = &face_kind();
        item = currentHorseFade;
        break;
    case 2:
        kind = &leg_kind();
        item = CurrentHorseLeg;
        break;
    default:
        return;
    }
    log().write(std::string(kind->word) + number_text(item));
    BuyButtonClicked(std::string(kind->word), item, kind->choice->text);
}

// This is also registered as an operation, so its arguments are not taken on faith: the two
// strings must together name a known kind, and the item must be in range, not free, and have a
// price.
void HorseCustomizationScript::BuyButtonClicked(std::string horse, int HorseCust, std::string SelectedHorse) {
    const std::optional<ItemKind> kind = item_kind(horse, SelectedHorse);
    // Item 3 gives entry 2. Item 0 gives -1, which turns into the largest index and so fails the
    // size test as well.
    const auto entry =
        static_cast<std::size_t>(static_cast<std::int64_t>(HorseCust) - 1); // no overflow at the limit
    if (!kind || HorseCust <= kFreeItems || HorseCust > kItemsPerKind || entry >= HorseCustoPrice.size()) {
        log().write("BuyButtonClicked: " + horse + " item " + number_text(HorseCust) + " is not for sale");
        return;
    }
    ProfileStore& store = profile();
    const IntKey status = keys::item_status(kind->word, HorseCust);
    if (read(store, status) == 1) { // owned already: nothing to pay, only its lock state
        BusStatus(HorseCust, *kind);
        return;
    }
    const std::int32_t price = HorseCustoPrice[entry];
    if (read(store, keys::Cash) < price) {
        set_shown(NotEnoughCashDialog, true);
        return;
    }
    // Written before BusStatus() is called below, because that method reads this flag and would
    // otherwise show the item just paid for as locked.
    write(store, status, 1);
    const std::int32_t cash = take_held(read(store, keys::Cash), price);
    write(store, keys::Cash, cash);
    show_text(cashText, number_text(cash));
    show_text(CashTextShop, number_text(cash));
    // Raised once the new balance is stored, so a listener that reads the profile finds the amount
    // the event carries.
    GameEvents::of(engine()).currency_changed.raise({cash, read(store, keys::Diamond), kCoinHud | kCoinShop});
    BusStatus(HorseCust, *kind);
    write(store, *kind->choice, HorseCust);
}

void HorseCustomizationScript::SelectButtonClicked() {
    // Asks the engine for the active screen instead of using this object, so the camera reset goes
    // to whichever one is found.
    if (auto* screen = engine().find_active<HorseCustomizationScript>()) screen->cameraOrignal();
}

void HorseCustomizationScript::HorseSelection() {
    // Ends a glide still under way; otherwise update() would pull the camera off the pose set
    // below.
    ismove = false;
    Node* camera = mainCamera.get();
    // Entry 3 lies after the poses of kinds 0 to 2, so horseCustomizationBtn() can't select it. A
    // list of three or fewer leaves the camera in place.
    Node* whole = CamPoints.size() > 3 ? CamPoints[3].get() : nullptr;
    if (camera && whole) place_at(*camera, *whole);
}

void HorseCustomizationScript::cameraOrignal() {
    Node* camera = mainCamera.use("HorseCustomizationScript.mainCamera");
    Node* start_pose = originalPos.use("HorseCustomizationScript.originalPos");
    if (camera && start_pose) place_at(*camera, *start_pose);
}

} // namespace yearling
