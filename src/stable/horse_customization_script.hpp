#pragma once
// HorseCustomizationScript: the customization screen of the stable. A kind button (blanket, face, legs)
// glides the camera to that part of the horse and puts the stored choices on the model; an item button puts
// that item on, choosing it at once when it is free or owned, or previewing it with its lock sign, buy
// control and price; the buy control buys the item on show with coins.
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

struct ItemKind;

class HorseCustomizationScript final : public BehaviourOf<HorseCustomizationScript> {
public:
    static constexpr const char* type_name = "HorseCustomizationScript";
    static void describe(TypeBuilder<HorseCustomizationScript>& type);

    // --- filled by the scene
    Handle<Node> mainCamera;
    Handle<Node> originalPos;
    std::vector<Handle<Node>> CamPoints; // 0 blanket, 1 face, 2 legs, 3 the whole horse
    std::vector<Handle<Node>> horseBlanket;
    std::vector<Handle<Node>> horseMouth;
    std::vector<Handle<Node>> backLeftLeg;
    std::vector<Handle<Node>> backRightLeg;
    std::vector<Handle<Node>> frontLefttLeg;
    std::vector<Handle<Node>> frontRightLeg;
    int currentHorseBlanket = 0;
    int CurrentHorseLeg = 0;
    int currentHorseFade = 0;
    int CustomizationBtnValue = 0; // the open kind, also the camera pose the glide aims at
    Handle<Node> NotEnoughCashDialog;
    Handle<Node> Locked;
    Handle<Node> BuyButton;
    Handle<Text> cashText;
    Handle<Text> CashTextShop;
    Handle<Text> VehiclePriceText;
    std::vector<int> HorseCustoPrice; // by item number, shared by the three kinds
    bool ismove = false;

    // --- bound to the screen's controls
    void horseCustomizationBtn(int value); // open kind 0, 1 or 2; anything else does nothing
    void HorseBlanket(int value);
    void HorseM(int value);
    void horseLeg(int value);
    void horseCustomizationBuyBtn();
    // Buys item HorseCust of one kind; only the three kinds with their own choice keys and the items that
    // are for sale (3 and 4) are taken, and an owned item costs nothing.
    void BuyButtonClicked(std::string horse, int HorseCust, std::string SelectedHorse);
    void SelectButtonClicked(); // the camera of the scene's customization screen back at its start
    void HorseSelection();      // glide off, the camera at the whole-horse pose at once
    void cameraOrignal();       // the camera at originalPos at once; the glide carries on if it ran

protected:
    void start() override;
    void update() override;

private:
    void BusStatus(int busNumber, const ItemKind& kind); // the lock display of one item
    void show_legs(int value);
    void read_choices();
    void show_unlocked(const ItemKind& kind, int item);
};

} // namespace yearling
