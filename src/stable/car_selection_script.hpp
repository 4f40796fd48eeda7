#pragma once
// CarSelectionScript: the stable. It sits on the care scene's controller node and runs three shops: five
// horses viewed from their own camera poses and bought with coins (viewing an owned horse selects it),
// environments bought with diamonds strictly in order and loaded by their build index, and five skills
// bought with diamonds. It also offers a rewarded video worth 500 coins and an interstitial control.
#include <cstdint>
#include <vector>

#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class CarSelectionScript final : public BehaviourOf<CarSelectionScript> {
public:
    static constexpr const char* type_name = "CarSelectionScript";
    static void describe(TypeBuilder<CarSelectionScript>& type);

    static constexpr int kHorseCount = 5;
    static constexpr int kSkillCount = 5;
    static constexpr std::int32_t kVideoReward = 500;

    // --- filled by the scene
    Handle<Node> horseSelections;
    Handle<Node> horseCustomiztionUi;
    Handle<Node> horseCustomiztion;
    Handle<Text> cashText;
    Handle<Text> CashTextShop;
    Handle<Text> DiamondText;
    Handle<Text> DiamondTextShop;
    Handle<Node> BuyButton;
    Handle<Node> Locked;
    Handle<Text> VehiclePriceText;
    Handle<Node> CoinImage;
    Handle<Node> BuyDialog;
    Handle<Node> NotEnoughCashDialog;
    Handle<Node> buyskillbtn;
    Handle<Text> skillpricettext;
    std::vector<int> skillprice; // diamonds; entry k-1 for skill k
    std::vector<Handle<Node>> skilllocked;
    Handle<Node> VideoButton;
    Handle<Node> VideoBtnShop;
    std::vector<int> WolfPrices; // coins; entry n-1 for horse n
    std::vector<Handle<Node>> BtnHighLight;
    std::vector<Handle<Node>> EnvLocked;
    std::vector<Handle<Node>> EnvHighLight;
    std::vector<int> EnvPrices; // diamonds; entry v-1 for environment v
    Handle<Node> NotEnoughText; // template of the not-enough notice
    Handle<Node> Can;           // where notices go
    Handle<Node> Loading;
    Handle<Node> Cam;
    std::vector<Handle<Node>> CamPoints; // entry n-1 views horse n

    // --- bound to the stable's controls
    void LeftButtonClicked();
    void RightButtonClicked();
    void PlayerTextureBtnClicked(int Val); // horse 1..5; anything else does nothing
    void BuyButtonClicked();
    void YesButtonClickedBuyDialog(); // tests the balance as the buy button does
    void NoButtonClickedBuyDialog();
    void OkButtonNotEnoughCash();
    void SelectButtonClicked(); // owned: on to customization; locked: the buy
    void BackBtnClicked();
    void EnvSelectionClicked(int val); // environment 1..count: stored and loaded
    void BuyEnvBtnClicked(int val);    // only the next locked environment, at its own price
    void checkskillstatus(int val);    // list entry 0..4
    void buyskillbtnclicked();
    void skillunlock(int i); // list entry 1..4: its price only
    void VideoButtonClicked();
    void AdCall();

    int viewed_horse() const { return currentBus; }

protected:
    void start() override;
    void update() override;

private:
    void BusStatus(int busNumber);
    void HideAllHighlight();
    void HideAllEnvHighlight();
    bool owns_horse(int horse) const;
    bool buy_viewed_horse(unsigned texts); // false when short of coins (the dialog is shown)
    void open_environments();
    void show_notice();
    void show_coins(std::int32_t cash, unsigned texts);
    void show_diamonds(std::int32_t diamonds);
    void hide_horse_selection_panel(); // the care controller's horse selection node, on this node
    int environment_count() const;

    int currentBus = 1;
    int currentMode = 1;
    int totalEnv = 1;
    bool ismove = false;
    int skilln = 0;
};

// The stable's video reward, paid even when the stable is gone by the time the video ends: "Cash" grows by
// 500 and every coin text still in a scene hears of it.
void pay_stable_video(Engine& engine, bool completed, const Handle<CarSelectionScript>& stable);

} // namespace yearling
