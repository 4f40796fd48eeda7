/*
 * Gives each test a freshly built scene, a profile to prepare and short ways to read the outcome.
 * A test first stores the values it needs, then calls open_stable, which builds the node tree and
 * runs one frame so that the scripts start from those values. It then drives the scripts through
 * stable() and screen() and reads the results with shown, text and pref, using the node names
 * given in the build functions as paths. Currency changes raised meanwhile collect in told. The
 * price lists are shared constants, so expected sums can be taken from the very lists the scripts
 * receive.
 */
#pragma once
// A care scene built in code with the stable's nodes: the care controller and the stable on one node, the
// stable's panel, stage and customization screen, and test doubles for the services. Locks, buttons and
// highlights start in the state a skipped step would leave wrong, so each check can fail.
#include <string>
#include <vector>

#include "game_registry.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/ads/recording_ads_client.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/services/analytics.hpp"
#include "profile/game_events.hpp"
#include "profile/profile_keys.hpp"
#include "stable/car_selection_script.hpp"
#include "stable/horse_customization_script.hpp"

namespace yearling::testing {

inline const std::vector<int> kWolfPrices{0, 1000, 2000, 3000, 5000};
// Entry v - 1 belongs to environment v: environment 2 costs 20 and environment 4 costs 60.
inline const std::vector<int> kEnvPrices{0, 20, 40, 60};
// Indexed by the same 0-based number checkskillstatus takes, so entry 2 is skill 3 at 20.
inline const std::vector<int> kSkillPrices{0, 10, 20, 30, 40};
// Items 1 and 2 of each kind are free, which is why only 3 and 4 can be bought.
inline const std::vector<int> kItemPrices{0, 0, 500, 800};

// The engine's standalone services stand in: `ads` records every show and waits for each video's end.
class StableTest : public EngineTest {
protected:
    // Both kinds of ad start unavailable, so a test that needs one has to switch it on itself.
    StableTest() {
        register_game_types(types);
        ads.set_rewarded_available(false);
        ads.set_interstitial_available(false);
    }

    // Builds the scene; every start runs in the first frame.
    void open_stable() {
        // Stored values have to be in place before this call, because the scripts read them as
        // they start.
        scene([&](Scene& s) { build(s.root()); });
        frames(1);
    }

    // Looks the script up again on each call and needs the care scene to be loaded; once another
    // scene has replaced it, this must not be called.
    CarSelectionScript& stable() { return *node("/Menu").get_component<CarSelectionScript>(); }
    HorseCustomizationScript& screen() { return *node("/CustoUi").get_component<HorseCustomizationScript>(); }
    // Reads the node's own flag only, so a lock can count as shown while the panel above it is
    // hidden.
    bool shown(const char* path) { return node(path).active_self(); }
    const std::string& text(const char* path) { return node(path).get_component<Text>()->text; }
    int pref(const IntKey& key) { return read(engine.profile(), key); }
    void set_pref(const IntKey& key, int value) { write(engine.profile(), key, value); }
    // Tells a key that was never written from one that holds a value, which pref alone cannot
    // show.
    bool has_pref(const std::string& key) { return engine.profile().find(key) != nullptr; }

    // Every currency change an earner tells, as the HUDs hear it.
    std::vector<CurrencyChanged> told;

private:
    static Node& child(Node& parent, const std::string& name, bool active) {
        Node& made = parent.create_child(name);
        made.set_active(active);
        return made;
    }
    static Text& text_node(Node& parent, const std::string& name) {
        Text& made = parent.create_child(name).add_component<Text>();
        // A placeholder the scripts do not write, so a check for an empty price fails if the text
        // was never touched.
        made.text = "unset";
        return made;
    }

    void build(Node& root) {
        Node& menu_node = root.create_child("Menu");
        MainMenuScript& menu = menu_node.add_component<MainMenuScript>();
        CarSelectionScript& c = menu_node.add_component<CarSelectionScript>();
        Node& listener = root.create_child("Listener");
        Recorder& ear = listener.add_component<Recorder>();
        // The subscription belongs to a component on the Listener node, so it ends with the scene,
        // while told lives in the fixture and can still be read after a scene change.
        currency_ = GameEvents::of(engine).currency_changed.subscribe(
            ear, [this](const CurrencyChanged& change) { told.push_back(change); });

        Node& hud = root.create_child("Hud");
        c.cashText = &text_node(hud, "Cash");
        c.CashTextShop = &text_node(hud, "CashShop");
        c.DiamondText = &text_node(hud, "Diamond");
        c.DiamondTextShop = &text_node(hud, "DiamondShop");

        Node& panel = child(root, "Panel", true);
        menu.HorseSelecion = &panel;
        c.horseSelections = &child(panel, "Shop", true);
        c.BuyButton = &child(panel, "BuyBtn", false);
        c.Locked = &child(panel, "Lock", true);
        c.CoinImage = &child(panel, "CoinIcon", false);
        c.VehiclePriceText = &text_node(panel, "Price");
        c.BuyDialog = &child(panel, "BuyDialog", true);
        c.NotEnoughCashDialog = &child(panel, "NotEnoughCash", false);
        c.buyskillbtn = &child(panel, "SkillBuy", true);
        c.skillpricettext = &text_node(panel, "SkillPrice");
        c.skillprice = kSkillPrices;
        // The empty handle keeps the list aligned, with index k - 1 standing for skill k; without
        // it SkillLock2 would answer for skill 1.
        c.skilllocked.emplace_back(); // skill 1 has no overlay
        for (int k = 2; k <= 5; ++k)
            c.skilllocked.emplace_back(child(panel, "SkillLock" + std::to_string(k), true));
        c.VideoButton = &child(panel, "VideoBtn", false);
        c.VideoBtnShop = &child(panel, "VideoShop", false);
        c.WolfPrices = kWolfPrices;
        // All highlights but the first start lit, the reverse of what a fresh profile should show.
        for (int n = 1; n <= 5; ++n)
            c.BtnHighLight.emplace_back(child(panel, "HighLight" + std::to_string(n), n != 1));
        for (int v = 1; v <= 4; ++v) {
            c.EnvLocked.emplace_back(child(panel, "EnvLock" + std::to_string(v), true));
            c.EnvHighLight.emplace_back(child(panel, "EnvHighLight" + std::to_string(v), v != 1));
        }
        c.EnvPrices = kEnvPrices;
        Node& notice = child(panel, "NotEnoughText", false);
        // Away from the origin, so a copied notice that did not take over the template's position
        // is noticed.
        notice.local().position = {3.0f, 4.0f, 0.0f};
        c.NotEnoughText = &notice;
        // The not-enough notices are added as children of this node, so counting its children
        // counts the shortages.
        c.Can = &child(root, "Can", true);
        c.Loading = &child(root, "Loading", false);

        Node& points = root.create_child("Points");
        for (int n = 1; n <= 5; ++n) {
            Node& point = points.create_child("Horse" + std::to_string(n));
            // The points stand 4 apart along x, so horse 3 has its camera point at x = 8.
            point.local().position = {4.0f * static_cast<float>(n - 1), 1.7f, -4.0f};
            c.CamPoints.emplace_back(point);
        }
        Node& cam = root.create_child("Cam");
        // Matches none of the points above, so a camera that was never placed is easy to tell.
        cam.local().position = {-9.0f, 9.0f, 9.0f};
        c.Cam = &cam;

        // Has to come after the HUD texts are set, because the customization screen copies two of
        // those pointers from c.
        build_customization(root, c);
    }

    void build_customization(Node& root, CarSelectionScript& c) {
        Node& ui = child(root, "CustoUi", false);
        HorseCustomizationScript& h = ui.add_component<HorseCustomizationScript>();
        c.horseCustomiztionUi = &ui;
        Node& setup = child(root, "Custo", false);
        c.horseCustomiztion = &setup;
        Node& camera = setup.create_child("Camera");
        camera.local().position = {7.0f, 7.0f, 7.0f};
        h.mainCamera = &camera;
        Node& start = setup.create_child("Original");
        start.local().position = {0.0f, 1.8f, -6.0f};
        h.originalPos = &start;
        // Views 0 to 2 belong to the blanket, face and leg kinds by number; view 3 shows the whole
        // horse.
        const glm::vec3 views[] = {{0, 3, -3}, {2.5f, 2, -1.5f}, {0, 0.7f, -3}, {0, 1.6f, -5.4f}};
        for (int i = 0; i < 4; ++i) {
            Node& view = setup.create_child("View" + std::to_string(i));
            view.local().position = views[i];
            h.CamPoints.emplace_back(view);
        }
        Node& items = setup.create_child("Items");
        auto fill = [&](std::vector<Handle<Node>>& list, const std::string& word) {
            for (int n = 1; n <= 4; ++n)
                list.emplace_back(child(items, word + std::to_string(n), n == 4));
        };
        fill(h.horseBlanket, "Blanket");
        fill(h.horseMouth, "Face");
        fill(h.backLeftLeg, "LegBL");
        fill(h.backRightLeg, "LegBR");
        fill(h.frontLefttLeg, "LegFL");
        fill(h.frontRightLeg, "LegFR");
        h.NotEnoughCashDialog = &child(ui, "NotEnoughCash", false);
        h.Locked = &child(ui, "Lock", true);
        h.BuyButton = &child(ui, "BuyBtn", true);
        // The screen writes to the stable's own two coin texts, so a purchase made there shows in
        // the HUD and the shop at once.
        h.cashText = c.cashText;
        h.CashTextShop = c.CashTextShop;
        h.VehiclePriceText = &text_node(ui, "Price");
        h.HorseCustoPrice = kItemPrices;
    }

    StaticEvent<const CurrencyChanged&>::Connection currency_;
};

} // namespace yearling::testing
