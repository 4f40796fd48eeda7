#pragma once
// MainMenuScript: the controller of the care scene. At start it fills the heads-up display from the profile,
// applies the stored settings, starts the ad and analytics clients and may jump to the horse selection;
// then it serves the menu's buttons and glides the camera between the care views. Other behaviours of the
// care scene find the one active instance and use its texts, sounds and operations.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menu/attribute_upgrade.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_events.hpp"

namespace yearling {

class MainMenuScript final : public BehaviourOf<MainMenuScript> {
public:
    static constexpr const char* type_name = "MainMenuScript";
    static void describe(TypeBuilder<MainMenuScript>& type);

    // --- filled by the scene (names as the scene files spell them)
    Handle<Node> familyFunishPoint;
    Handle<Node> FamilyPlayer;
    Handle<Node> FamilyPLayerOriginial;
    Handle<Node> careDialogueBox;
    Handle<Node> BuyDialogue;
    std::vector<Handle<Text>> FruitText;
    Handle<Text> foodTex;
    std::string fruit;
    Handle<Node> shopDialogue;
    Handle<Image> HealthCareImage;
    Handle<Node> jumpBtn;
    Handle<Node> angryByn;
    Handle<Node> familyBtn;
    Handle<Node> completeDialogue;
    Handle<Node> angryPlyer;
    Handle<Node> angrybtnShow;
    Handle<Node> BGImage;
    Handle<Node> MainMenu;
    Handle<Node> HorseCare;
    Handle<Node> LevelSelection;
    Handle<Node> HorseSelecion;
    Handle<Node> SoundOn;
    Handle<Node> SoundOff;
    Handle<Node> LowQ;
    Handle<Node> MedQ;
    Handle<Node> HighQ;
    Handle<AudioSource> MainenuSound;
    Handle<AudioSource> completeSound;
    Handle<AudioSource> GpSound;
    Handle<Text> CashText;
    Handle<Text> CashTextShop;
    Handle<Text> Diamondtext;
    Handle<Text> DiamondTextShop;
    Handle<Node> GiftDialog;
    Handle<Node> GifBtn;
    Handle<Text> chestTimer;
    float TimeInMintues = 1440.0f; // gift chest period
    int BackLo = 0;                // calls of backLoading
    Handle<Image> ExperienceBar;
    float TotalExperience = 0.0f; // as read at start
    Handle<Text> NameText;
    Handle<Text> PlayerLevelText;
    Handle<Text> PlayerLevelTextStats;
    Handle<Text> CPText;
    Handle<Text> ExperienceText;
    Handle<Text> ExperienceTextStats;
    Handle<Text> HuntedAnimalsText;
    Handle<Text> HealthTextStats;
    Handle<Text> AttackTextStats;
    Handle<Text> DefenceTextStats;
    Handle<Text> HealthAttributeText;
    Handle<Text> HealthAmount;
    Handle<Text> DefenceAttributeText;
    Handle<Text> DefenceAmount;
    Handle<Text> AttackattributeText;
    Handle<Text> AttackAmount;
    int flagno = 0;
    Handle<Node> MaleBtn; // child 1: its selection mark
    Handle<Node> FemaleBtn;
    std::vector<Handle<Node>> Flag; // one picture per flag number
    Handle<Node> Loading;           // the loading panel
    Handle<Node> Cam;
    std::vector<Handle<Node>> CamPoints; // entry 0: the main menu view; the others: care views
    bool ismove = false;                 // a camera glide is under way
    int CamCount = 0;                    // CamPoints entry the glide heads for
    Handle<Text> AppleCountText;
    Handle<Text> BananaCountText;
    Handle<Text> BreadCountText;
    Handle<Text> OrangeCountText;
    Handle<Text> WatermelonCountText;
    // Tag of the brush last used. One per care scene: the scene has a single controller, and an instance
    // field keeps the game free of global state.
    std::string abc;
    Handle<Node> TempItem;
    Handle<AudioSource> coinSound; // played on every purchase and on coins won from the chest or a video

    // --- bound to the menu's controls
    void PlayBtnClicked();        // level selection, or the horse selection once "firstTimeHS" is set
    void BackOkBtn();             // the horse care panel instead of the main menu
    void CareBtnClicked(int val); // glide to CamPoints entry val; a missing entry does nothing
    void Banckcamclick();         // glide back to the main menu view (entry 0)
    void SelectQuality(int val);  // mark of 1..3, then the engine level and "Quality" for any val
    void SelectSound(int val);    // 0 on: music from its start; anything else off
    void GenderClick(int val);    // 1 male; anything else female, stored as given
    void HideFlags();             // every flag picture hidden
    void AddCash(int Val);        // "Cash" += Val (held within 32 bits), shown in both coin texts
    void AddDiamond(int Val);     // "Diamond" += Val, shown in both diamond texts
    void AdCall();                // an interstitial, when one is available
    void RateUsBtn();             // opens the game's store page from the settings
    void MoreAppsBtn();           // opens the store's search for the publisher's apps
    void backLoading();           // every second call shows the loading panel, empty, for 3 s
    Sequence load();              // 3 s, then hides the loading panel

    // --- the angry horse episode and the family mission's entry
    void angryLevel();          // 1 s, then the episode's panel and a fresh countdown
    void angrystart();          // a fresh countdown at once
    void angry();               // the calm control: the horse relaxes, +100 coins, dialog 2 s later
    void angryHome();           // back to a fresh care scene at time scale 1
    void CaremodeDialogueBox(); // the care hint box for 5 s, animated after 2 s
    void familLevel();          // the family horse at its start pose, the finish point armed

    // --- the attribute panel, the gift chest and the video
    void HealthAttributeBtnClicked();  // health +20 for its price; too few coins: nothing but a log line
    void DefenceAttributeBtnClicked(); // defence +5, likewise
    void AttackAttributeBtnClicked();  // attack +5, likewise
    void GiftBtnClicked();             // opens the chest and pays 80..99 coins, only while it is ready
    void VideoButtonClicked();         // a rewarded video, when one is available; watched to its end: 100

    std::uint64_t last_chest_open() const { return lastChestOpen; } // ticks of the last chest opening

protected:
    void awake() override;
    void on_destroy() override;
    void start() override;
    void update() override;

private:
    static void describe_missions(TypeBuilder<MainMenuScript>& type);
    void listen_to_missions(); // the finish points and the free run ask for the care scene's sounds

    // Start-up, in the order it runs.
    void show_care_bar();
    void start_ads();
    void show_stored_flag();
    void show_player_texts();
    void show_attributes();
    void jump_to_horse_selection_once();
    void report_menu_opened();
    void show_food_counts();

    void refresh_gift_chest();
    bool isChestReady(); // sets the chest button and label from the clock; true once the period has passed
    void CompleteMethod(bool completed);
    void upgrade(Attribute attribute, const Handle<Text>& level_label, const Handle<Text>& price_label,
                 const Handle<Text>& value_label);
    void play_coin_sound();
    void show_mission_nodes(bool shown);
    void show_cash(std::int32_t cash);
    void show_currency(const CurrencyChanged& change); // the texts an earner elsewhere names
    void show_diamonds(std::int32_t diamonds);
    void open_store_link(const std::string& url, std::string_view control);
    Sequence angry_episode();
    Sequence calm_dialog();
    Sequence care_hint();
    void play_complete_sound();

    std::uint64_t lastChestOpen = 0; // parsed from "LastChestOpen1" at start
    StaticEvent<const CurrencyChanged&>::Connection currency_;
    StaticEvent<>::Connection complete_sound_;
    StaticEvent<float>::Connection gameplay_volume_;
};

} // namespace yearling
