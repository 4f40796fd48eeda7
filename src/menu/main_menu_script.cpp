/*
 * Runs the menu side of the care scene on top of the stored profile. start reads the profile into
 * the texts and settings, and the button methods then switch panels or choose a camera target.
 * CareBtnClicked and Banckcamclick do not move the camera themselves: they store CamCount and set
 * ismove, and update calls glide_step each frame until it reports the end. firstTimeHS links start
 * and PlayBtnClicked, since the one-time jump sets it and the play button chooses its panel by it.
 * backLoading shows the loading panel and leaves hiding it to the load sequence.
 */
#include "menu/main_menu_script.hpp"

#include <limits>

#include "menu/camera_glide.hpp"
#include "platform/ads/ads_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/loading_script.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scene_flow.hpp"
#include "profile/tick_stamps.hpp"

namespace yearling {

void MainMenuScript::describe(TypeBuilder<MainMenuScript>& type) {
    using M = MainMenuScript;
    // The strings are the names the scene files use, odd spellings included, so renaming a C++
    // member must leave its string alone or the scene's value no longer finds its field.
    type.field("familyFunishPoint", &M::familyFunishPoint)
        .field("FamilyPlayer", &M::FamilyPlayer)
        .field("FamilyPLayerOriginial", &M::FamilyPLayerOriginial)
        .field("careDialogueBox", &M::careDialogueBox)
        .field("BuyDialogue", &M::BuyDialogue)
        .field("FruitText", &M::FruitText)
        .field("foodTex", &M::foodTex)
        .field("fruit", &M::fruit)
        .field("shopDialogue", &M::shopDialogue)
        .field("HealthCareImage", &M::HealthCareImage)
        .field("jumpBtn", &M::jumpBtn)
        .field("angryByn", &M::angryByn)
        .field("familyBtn", &M::familyBtn)
        .field("completeDialogue", &M::completeDialogue)
        .field("angryPlyer", &M::angryPlyer)
        .field("angrybtnShow", &M::angrybtnShow)
        .field("BGImage", &M::BGImage)
        .field("MainMenu", &M::MainMenu)
        .field("HorseCare", &M::HorseCare)
        .field("LevelSelection", &M::LevelSelection)
        .field("HorseSelecion", &M::HorseSelecion)
        .field("SoundOn", &M::SoundOn)
        .field("SoundOff", &M::SoundOff)
        .field("LowQ", &M::LowQ)
        .field("MedQ", &M::MedQ)
        .field("HighQ", &M::HighQ)
        .field("MainenuSound", &M::MainenuSound)
        .field("completeSound", &M::completeSound)
        .field("GpSound", &M::GpSound)
        .field("CashText", &M::CashText)
        .field("CashTextShop", &M::CashTextShop)
        .field("Diamondtext", &M::Diamondtext)
        .field("DiamondTextShop", &M::DiamondTextShop)
        .field("GiftDialog", &M::GiftDialog)
        .field("GifBtn", &M::GifBtn)
        .field("chestTimer", &M::chestTimer)
        .field("TimeInMintues", &M::TimeInMintues)
        // 64-bit ticks do not fit the reflected number kinds: shown as decimal text, set only by the game.
        .property<std::string>(
            "lastChestOpen", [](const M& m) { return tick_text(m.lastChestOpen); },
            [](M&, const std::string&) { throw ValueError("lastChestOpen is read-only"); })
        .field("BackLo", &M::BackLo)
        .field("ExperienceBar", &M::ExperienceBar)
        .field("TotalExperience", &M::TotalExperience)
        .field("NameText", &M::NameText)
        .field("PlayerLevelText", &M::PlayerLevelText)
        .field("PlayerLevelTextStats", &M::PlayerLevelTextStats)
        .field("CPText", &M::CPText)
        .field("ExperienceText", &M::ExperienceText)
        .field("ExperienceTextStats", &M::ExperienceTextStats)
        .field("HuntedAnimalsText", &M::HuntedAnimalsText)
        .field("HealthTextStats", &M::HealthTextStats)
        .field("AttackTextStats", &M::AttackTextStats)
        .field("DefenceTextStats", &M::DefenceTextStats)
        .field("HealthAttributeText", &M::HealthAttributeText)
        .field("HealthAmount", &M::HealthAmount)
        .field("DefenceAttributeText", &M::DefenceAttributeText)
        .field("DefenceAmount", &M::DefenceAmount)
        .field("AttackattributeText", &M::AttackattributeText)
        .field("AttackAmount", &M::AttackAmount)
        .field("flagno", &M::flagno)
        .field("MaleBtn", &M::MaleBtn)
        .field("FemaleBtn", &M::FemaleBtn)
        .field("Flag", &M::Flag)
        .field("Loading", &M::Loading)
        .field("Cam", &M::Cam)
        .field("CamPoints", &M::CamPoints)
        .field("ismove", &M::ismove)
        .field("CamCount", &M::CamCount)
        .field("AppleCountText", &M::AppleCountText)
        .field("BananaCountText", &M::BananaCountText)
        .field("BreadCountText", &M::BreadCountText)
        .field("OrangeCountText", &M::OrangeCountText)
        .field("WatermelonCountText", &M::WatermelonCountText)
        .field("abc", &M::abc)
        .field("TempItem", &M::TempItem)
        .field("coinSound", &M::coinSound);
    type.operation("PlayBtnClicked", &M::PlayBtnClicked)
        .operation("BackOkBtn", &M::BackOkBtn)
        .operation("CareBtnClicked", &M::CareBtnClicked)
        .operation("Banckcamclick", &M::Banckcamclick)
        .operation("SelectQuality", &M::SelectQuality)
        .operation("SelectSound", &M::SelectSound)
        .operation("GenderClick", &M::GenderClick)
        .operation("HideFlags", &M::HideFlags)
        .operation("AddCash", &M::AddCash)
        .operation("AddDiamond", &M::AddDiamond)
        .operation("AdCall", &M::AdCall)
        .operation("HealthAttributeBtnClicked", &M::HealthAttributeBtnClicked)
        .operation("DefenceAttributeBtnClicked", &M::DefenceAttributeBtnClicked)
        .operation("AttackAttributeBtnClicked", &M::AttackAttributeBtnClicked)
        .operation("GiftBtnClicked", &M::GiftBtnClicked)
        .operation("VideoButtonClicked", &M::VideoButtonClicked)
        .operation("RateUsBtn", &M::RateUsBtn)
        .operation("MoreAppsBtn", &M::MoreAppsBtn)
        .operation("backLoading", &M::backLoading)
        .operation("load", &M::load);
    describe_missions(type);
}

void MainMenuScript::start() {
    ProfileStore& store = profile();
    show_care_bar();
    show_mission_nodes(read(store, keys::ABtn) != 0);
    start_ads();
    // SelectQuality, SelectSound and GenderClick also serve the menu's controls; calling them here
    // sends a stored choice down the same path as a fresh click.
    SelectQuality(read(store, keys::Quality));
    SelectSound(read(store, keys::Sound));
    show_cash(read(store, keys::Cash));
    show_diamonds(read(store, keys::Diamond));
    // Loaded in start so that the chest refresh in update has the stored stamp to count from.
    lastChestOpen = stored_ticks(store, keys::LastChestOpen1, log());
    show_stored_flag();
    show_player_texts();
    // Folds any stored value but 1 into 2 before GenderClick, which stores what it is given: a
    // stored 0 becomes 2.
    GenderClick(read(store, keys::Gender) == 1 ? 1 : 2);
    show_attributes();
    jump_to_horse_selection_once();
    report_menu_opened();
    // Entry 1 is only preselected here; with ismove false the camera stays where it is until a
    // glide is asked for.
    CamCount = 1;
    ismove = false;
    // The count is set to 1, not raised by 1, so repeated starts while firstTimeFood is 0 do not
    // pile up free apples. It comes before show_food_counts so that the labels can include it.
    if (read(store, keys::firstTimeFood) == 0) write(store, keys::Apple, 1); // the first apple is free
    show_food_counts();
}

void MainMenuScript::update() {
    if (ismove) {
        Node* camera = Cam.get();
        // CamCount is a public, reflected field, so its range is checked here again and not just
        // in CareBtnClicked. A bad index gives a null target and no movement.
        const bool has_point = CamCount >= 0 && static_cast<std::size_t>(CamCount) < CamPoints.size();
        Node* target = has_point ? CamPoints[static_cast<std::size_t>(CamCount)].get() : nullptr;
        // A false return from glide_step means the glide is over. With the camera or target
        // missing, glide_step is not called and ismove stays set, so the glide goes on if both
        // turn up later.
        if (camera && target && !glide_step(*camera, *target, dt())) ismove = false;
    }
    // Outside the ismove test, because the countdown must run whether or not the camera glides.
    refresh_gift_chest();
}

void MainMenuScript::start_ads() {
    engine().ads().initialise();
    engine().ads().show_top_banner();
}

void MainMenuScript::report_menu_opened() {
    engine().analytics().initialise();
    engine().analytics().progression(ProgressionStatus::Start, "MainMenu Screen 1");
}

void MainMenuScript::jump_to_horse_selection_once() {
    ProfileStore& store = profile();
    // Jumps only while firstTimeHS is 0 and HorseSelectionTrue is exactly 1. Writing firstTimeHS
    // below makes it happen once per profile, and from then on PlayBtnClicked opens the horse
    // selection too.
    if (read(store, keys::firstTimeHS) != 0 || read(store, keys::HorseSelectionTrue) != 1) return;
    set_shown(BGImage, false);
    set_shown(MainMenu, false);
    set_shown(HorseSelecion, true);
    write(store, keys::firstTimeHS, 1);
}

void MainMenuScript::PlayBtnClicked() {
    const std::int32_t horse_selection_first = read(profile(), keys::firstTimeHS);
    set_shown(MainMenu, false);
    // Level selection keeps BGImage as it is, while the horse selection needs it hidden, as in
    // jump_to_horse_selection_once.
    if (horse_selection_first == 0) {
        set_shown(LevelSelection, true);
    } else {
        set_shown(BGImage, false);
        set_shown(HorseSelecion, true);
    }
}

void MainMenuScript::BackOkBtn() {
    set_shown(HorseCare, true);
    set_shown(MainMenu, false);
}

void MainMenuScript::CareBtnClicked(int val) {
    // With 4 camera points, 0 to 3 pass, while -1 and 4 are logged and leave a glide already under
    // way untouched. Testing for a negative value first keeps the cast to size_t meaningful.
    if (val < 0 || static_cast<std::size_t>(val) >= CamPoints.size()) {
        log().write("CareBtnClicked: no camera point " + number_text(val));
        return;
    }
    CamCount = val;
    ismove = true;
}

void MainMenuScript::Banckcamclick() {
    // No range check is needed here: if CamPoints is empty, update finds no target and the camera
    // stays still.
    CamCount = 0;
    ismove = true;
}

void MainMenuScript::AdCall() {
    // With no interstitial ready the call does nothing, so the caller never waits for an ad.
    if (engine().ads().interstitial_available()) engine().ads().show_interstitial();
}

void MainMenuScript::RateUsBtn() {
    open_store_link(engine().settings().store_page_url, "RateUsBtn");
}

void MainMenuScript::MoreAppsBtn() {
    open_store_link(engine().settings().publisher_search_url, "MoreAppsBtn");
}

void MainMenuScript::open_store_link(const std::string& url, std::string_view control) {
    // An empty setting never reaches the url opener; control serves only to name the button in the
    // log line.
    if (url.empty()) {
        log().write(std::string(control) + ": no store link in the settings");
        return;
    }
    engine().url_opener().open(url);
}

void MainMenuScript::backLoading() {
    // Parity is what matters; wrapping to 0 after the largest count keeps odd and even alternating.
    BackLo = BackLo == std::numeric_limits<int>::max() ? 0 : BackLo + 1;
    // Starting from 0, the first call makes 1 and returns here, and the second makes 2 and goes on
    // to show the panel.
    if (BackLo % 2 != 0) return;
    set_shown(Loading, true);
    if (Node* panel = Loading.get())
        if (Image* bar = loading_bar(*panel)) bar->set_fill_amount(0.0f);
    // Looked up after the panel is shown, so that a LoadingScript sitting on that panel can
    // already count as active.
    if (LoadingScript* loading = engine().find_active<LoadingScript>()) loading->isloading = true;
    // load runs as a sequence, so backLoading returns at once and the panel is hidden later.
    start_sequence(load());
}

Sequence MainMenuScript::load() {
    // Suspends only this sequence, and frames go on meanwhile. load is also a bound operation, and
    // called by itself it just hides the panel after the wait.
    co_await wait(3.0);
    set_shown(Loading, false);
}

} // namespace yearling
