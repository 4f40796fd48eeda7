#pragma once
// GameplayHandlerScript: the one controller of the gameplay scene. At start it sets up the level stored in
// "CurrentLevel" (content, environment, sky, spawn point, HUD, intro, objective); during play it keeps the
// stats that the horse and the enemy animals change, and it ends the run with one outcome: complete or fail.
// Every frame it raises the static Move event that drives the enemy animals.
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/level_table.hpp"
#include "campaign/outcome_texts.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/devices/camera.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_events.hpp"

namespace yearling {

class GameplayHandlerScript final : public BehaviourOf<GameplayHandlerScript> {
public:
    static constexpr const char* type_name = "GameplayHandlerScript";
    static void describe(TypeBuilder<GameplayHandlerScript>& type);

    // Outlives scenes; each subscriber is dropped when its behaviour goes or its connection is released.
    static inline StaticEvent<> Move;

    static constexpr int kLevelCount = kCampaignLevels;
    static constexpr float kMaxStamina = 100.0f;
    static constexpr double kDamageEffectSeconds = 0.3;
    static constexpr double kKillTargetCompSeconds = 2.0;
    static constexpr double kCompSeconds = 1.0;

    // --- filled by the scene (names as the scene files spell them)
    bool Testing = false;
    int testLevel = 0;
    int testMode = 0;
    std::vector<Handle<Node>> Env; // environment roots 0, 1, 2
    Handle<Node> PauseDialog;
    Handle<Node> CompleteDialog;
    Handle<Node> FailDialog;
    Handle<Node> ObjectiveDialog;
    Handle<Node> GameplayButtons;
    std::vector<std::string> Objectives; // per level, index = level - 1
    Handle<Text> HealthText;
    Handle<Text> StaminaText;
    Handle<Text> ExpereienceText;
    Handle<Text> TargetCount;
    Handle<Image> HealthBar;
    Handle<Image> StaminaBar;
    Handle<Image> ExpereinceBar;
    float health = 0.0f;
    float currenthealth = 0.0f;
    float stamina = 0.0f;
    Handle<Text> CashText;
    Handle<Text> DiamondText;
    Handle<Text> ObjectiveText;
    Handle<Text> RankText;
    Handle<Text> RewardText;
    Handle<Text> AgeText;
    int Cash = 0;
    int Diamond = 0;
    int LevelWiseTotalKillCount = 0;
    int currentKillCount = 0;
    bool isGameStart = false;
    Handle<Node> cam;
    Handle<Node> Player;
    Handle<Node> LevelsObject;
    std::vector<Handle<Node>> PlayerPos; // spawn point per level, index = level - 1
    std::vector<Handle<Node>> Levels;    // the children of LevelsObject, built at start
    Handle<Camera> ManinCamera;
    Handle<AudioSource> AngrySound;
    Handle<AudioSource> CompleteSound;
    Handle<AudioSource> FailSound;
    Handle<AudioSource> CoinSound;
    Handle<AudioSource> GPSound;
    Handle<AudioSource> BearAttackSound;
    Handle<AudioSource> BearDieSound;
    Handle<AudioSource> DeerAttackSound;
    Handle<AudioSource> DeerDieSound;
    Handle<AudioSource> PigAttackSound;
    Handle<AudioSource> PigDieSound;
    Handle<AudioSource> FoxAttackSound;
    Handle<AudioSource> FoxDieSound;
    Handle<Node> DamageEffect;
    Handle<Node> CL; // the current level node
    Handle<Node> Intro;
    Handle<Node> UpgradeScene;    // child 0: the horse model that grows
    std::string AttackingAnimal;  // "Bear", "Deer", "Fox" or "Pig" picks the attack sound
    std::vector<std::string> Mat; // skyboxes 0 and 1, by material name
    Handle<Node> Tutorial;
    Handle<Node> SnowParticals;
    Handle<Text> FailReasonText; // the fail dialog's line saying why
    Handle<Text> NextBtnText;    // the complete dialog's restart button label: where it leads

    // --- bound to the level's controls
    void IntroOkBtnClicked();     // levels 2 to 4: age label, horse scale, growth scene
    void ObjectiveOkBtnClicked(); // play begins
    void UpgradeOn();             // shows the growth scene
    void PauseBtnClicked();       // time scale 0, pause dialog, an interstitial
    void ResumeBtnClicked();
    void RestartBtnClicked(); // the level now stored, or the care scene once 10 levels are open
    void HomeBtnClicked();
    void Run();    // speed index 1, or back to 5 (never on level 1)
    void Adcall(); // an interstitial, when one is available

    // --- called by the horse and the enemy animals
    void DamageCall(float h);      // a hit at 2 or less, or one leaving less than 2, fails the level
    void DamageEffectCall();       // hides the hit effect
    void AddHealth(float h);       // capped at the run's maximum
    void AddStamina(float s);      // capped at 100
    void AddExperience(float h);   // at or above the threshold the player levels up and this gain is lost
    void AddCash(int Val);         // "Cash" += Val, held within 32 bits
    void AddDiamond(int Val);      // "Diamond" += Val, held within 32 bits
    void UpdateKillCount(int val); // the kill target met exactly completes the level (not levels 2 and 4)

    // --- the end of a run; only the first outcome of a run counts
    void GameComplete();                  // reward, unlock, complete dialog
    void GameFail();                      // fail dialog; the profile keeps what the run earned
    void fail_because(FailReason reason); // GameFail, with the reason the fail dialog gives
    void Comp();                          // GameComplete in 1 s

    int current_level() const { return curentLevel; }
    bool run_over() const { return runOver_; }
    int run_button_value() const { return RunBtnVal; }
    FailReason fail_reason() const { return failReason_; }
    RestartGoesTo restart_goes_to_after_completion() const { return restartGoesTo_; }

protected:
    void awake() override;
    void on_destroy() override;
    void start() override;
    void update() override;

private:
    // Level start, in the order it runs.
    void set_cull_distances();
    void apply_test_overrides();
    void show_environment();
    void show_totals();
    void show_experience(float experience, float threshold);
    void show_level_node();
    void place_player();
    void set_starting_speed();
    void show_intro();
    void show_gameplay_sound();
    void face_camera_rig();
    void begin_level_content();

    int level_entry() const;    // the level's entry in the per-level lists; -1 for a level below 1
    Node* target_group() const; // child 1 of the current level node
    void set_speed_index(int index);
    void show_health();
    void show_stamina();
    void play_attack_sound();
    void scale_player(float scale);
    void announce_gain(const char* stat, float amount); // a stat that grew, for the scene's feedback

    static void play(const Handle<AudioSource>& sound);

    float Experience = 0.0f;
    int curentLevel = 0;
    int totalLevels = 0;
    int currentLevelGA = 0;
    int RunBtnVal = 0;
    bool runOver_ = false; // GameComplete or GameFail has run
    FailReason failReason_ = FailReason::Unknown;
    RestartGoesTo restartGoesTo_ = RestartGoesTo::SameLevel;
    StaticEvent<const CurrencyChanged&>::Connection currency_; // earners elsewhere (the quest board)
};

} // namespace yearling
