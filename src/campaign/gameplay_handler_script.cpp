// GameplayHandlerScript: level start, play start, the movement event and the navigation buttons.
#include "campaign/gameplay_handler_script.hpp"

#include "campaign/level_table.hpp"
#include "campaign/tutorial_hints.hpp"
#include "platform/ads/ads_client.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/controls/orbit_camera_rig.hpp"
#include "platform/controls/steering.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/analytics.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scene_flow.hpp"

namespace yearling {
namespace {

// Camera layers: 6 small props, 7 and 8 trees and rocks, 9 and 10 animals and pickups. 0: no own limit.
std::vector<float> level_cull_distances() {
    // One entry per camera layer, indexed by layer number: an object on layer 9 stops being drawn
    // beyond 100 units, while one on layer 0 keeps the camera's own limit.
    std::vector<float> distances(32, 0.0f);
    distances[6] = 50.0f;
    distances[7] = distances[8] = 300.0f;
    distances[9] = distances[10] = 100.0f;
    return distances;
}

// Gives nullptr for an index outside the list, so a level without an entry becomes a missing node
// instead of a bad read. The negative test must come before the cast, because -1 as a size_t is a
// huge number.
template <class T> T* entry(const std::vector<Handle<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

} // namespace

// The strings are the names by which scene files and buttons find these members, odd spellings
// included. Renaming a member is harmless while its string stays; changing a string cuts off the
// scene data that uses it.
void GameplayHandlerScript::describe(TypeBuilder<GameplayHandlerScript>& type) {
    using G = GameplayHandlerScript;
    type.field("Testing", &G::Testing)
        .field("testLevel", &G::testLevel)
        .field("testMode", &G::testMode)
        .field("Env", &G::Env)
        .field("PauseDialog", &G::PauseDialog)
        .field("CompleteDialog", &G::CompleteDialog)
        .field("FailDialog", &G::FailDialog)
        .field("ObjectiveDialog", &G::ObjectiveDialog)
        .field("GameplayButtons", &G::GameplayButtons)
        .field("Objectives", &G::Objectives)
        .field("HealthText", &G::HealthText)
        .field("StaminaText", &G::StaminaText)
        .field("ExpereienceText", &G::ExpereienceText)
        .field("TargetCount", &G::TargetCount)
        .field("HealthBar", &G::HealthBar)
        .field("StaminaBar", &G::StaminaBar)
        .field("ExpereinceBar", &G::ExpereinceBar)
        .field("health", &G::health)
        .field("currenthealth", &G::currenthealth)
        .field("stamina", &G::stamina)
        .field("Experience", &G::Experience)
        .field("CashText", &G::CashText)
        .field("DiamondText", &G::DiamondText)
        .field("ObjectiveText", &G::ObjectiveText)
        .field("RankText", &G::RankText)
        .field("RewardText", &G::RewardText)
        .field("AgeText", &G::AgeText)
        .field("Cash", &G::Cash)
        .field("Diamond", &G::Diamond)
        .field("LevelWiseTotalKillCount", &G::LevelWiseTotalKillCount)
        .field("currentKillCount", &G::currentKillCount)
        .field("isGameStart", &G::isGameStart)
        .field("cam", &G::cam)
        .field("curentLevel", &G::curentLevel)
        .field("totalLevels", &G::totalLevels)
        .field("Player", &G::Player)
        .field("LevelsObject", &G::LevelsObject)
        .field("PlayerPos", &G::PlayerPos)
        .field("Levels", &G::Levels)
        .field("ManinCamera", &G::ManinCamera)
        .field("AngrySound", &G::AngrySound)
        .field("CompleteSound", &G::CompleteSound)
        .field("FailSound", &G::FailSound)
        .field("CoinSound", &G::CoinSound)
        .field("GPSound", &G::GPSound)
        .field("BearAttackSound", &G::BearAttackSound)
        .field("BearDieSound", &G::BearDieSound)
        .field("DeerAttackSound", &G::DeerAttackSound)
        .field("DeerDieSound", &G::DeerDieSound)
        .field("PigAttackSound", &G::PigAttackSound)
        .field("PigDieSound", &G::PigDieSound)
        .field("FoxAttackSound", &G::FoxAttackSound)
        .field("FoxDieSound", &G::FoxDieSound)
        .field("DamageEffect", &G::DamageEffect)
        .field("CL", &G::CL)
        .field("Intro", &G::Intro)
        .field("UpgradeScene", &G::UpgradeScene)
        .field("AttackingAnimal", &G::AttackingAnimal)
        .field("currentLevelGA", &G::currentLevelGA)
        .field("Mat", &G::Mat)
        .field("Tutorial", &G::Tutorial)
        .field("SnowParticals", &G::SnowParticals)
        .field("FailReasonText", &G::FailReasonText)
        .field("NextBtnText", &G::NextBtnText)
        .field("RunBtnVal", &G::RunBtnVal)
        .operation("IntroOkBtnClicked", &G::IntroOkBtnClicked)
        .operation("ObjectiveOkBtnClicked", &G::ObjectiveOkBtnClicked)
        .operation("UpgradeOn", &G::UpgradeOn)
        .operation("PauseBtnClicked", &G::PauseBtnClicked)
        .operation("ResumeBtnClicked", &G::ResumeBtnClicked)
        .operation("RestartBtnClicked", &G::RestartBtnClicked)
        .operation("HomeBtnClicked", &G::HomeBtnClicked)
        .operation("Run", &G::Run)
        .operation("Adcall", &G::Adcall)
        .operation("DamageCall", &G::DamageCall)
        .operation("DamageEffectCall", &G::DamageEffectCall)
        .operation("AddHealth", &G::AddHealth)
        .operation("AddStamina", &G::AddStamina)
        .operation("AddExperience", &G::AddExperience)
        .operation("AddCash", &G::AddCash)
        .operation("AddDiamond", &G::AddDiamond)
        .operation("UpdateKillCount", &G::UpdateKillCount)
        .operation("GameComplete", &G::GameComplete)
        .operation("GameFail", &G::GameFail)
        .operation("Comp", &G::Comp);
}

// The order matters: the test overrides go into the profile before the level is read from it, the
// level number is settled before anything looks up its row or node, and the level node is chosen
// before its targets are counted.
void GameplayHandlerScript::start() {
    // PauseBtnClicked stops time with a scale of 0, so a run begins by setting it back.
    engine().set_time_scale(1.0f);
    // Levels is also a scene field, so it is emptied before the children are added. Child order
    // gives the level number: child 0 is level 1.
    Levels.clear();
    if (Node* parent = LevelsObject.use("GameplayHandlerScript.LevelsObject"))
        for (const auto& child : parent->children())
            Levels.emplace_back(*child);
    set_cull_distances();
    apply_test_overrides();
    curentLevel = read(profile(), keys::CurrentLevel);
    // Completing the last level stores the one after it; play the highest level there is, not an empty world.
    if (!Levels.empty() && curentLevel > static_cast<int>(Levels.size()))
        curentLevel = static_cast<int>(Levels.size());
    show_environment();
    isGameStart = false;
    show_totals();
    // Both health fields take the stored value here, ahead of the AddHealth call below, which is
    // capped at the run's maximum.
    health = currenthealth = read(profile(), keys::HealthGameplay);
    Experience = read(profile(), keys::Experience);
    show_experience(Experience, read(profile(), keys::TotalExperience));
    show_level_node();
    place_player();
    AddHealth(health);
    show_stamina();
    Node* targets = target_group();
    // Each direct child of the target group counts as one kill, so a group with three children
    // asks for three. Adding a helper node directly under the group would raise the target.
    LevelWiseTotalKillCount = targets ? static_cast<int>(targets->child_count()) : 0;
    currentKillCount = 0;
    // A level without its node cannot be played, so it must not complete itself from zero of zero kills.
    if (CL.get()) UpdateKillCount(0);
    set_starting_speed();
    show_intro();
    show_gameplay_sound();
    set_shown(GameplayButtons, false);
    // Kept apart from curentLevel, which GameComplete may raise before it reports. Finishing level
    // 3 as the newest level moves curentLevel to 4, yet the event still says "Complete Level 3".
    currentLevelGA = read(profile(), keys::CurrentLevel);
    // Reads the horse's rotation, so it has to follow place_player.
    face_camera_rig();
    engine().analytics().initialise();
    engine().analytics().progression(ProgressionStatus::Start, "Start Level " + number_text(currentLevelGA));
}

void GameplayHandlerScript::update() {
    // Enemies move from the first frame, before play begins and after it ends.
    Move.raise();
}

void GameplayHandlerScript::set_cull_distances() {
    if (Camera* camera = ManinCamera.use("GameplayHandlerScript.ManinCamera"))
        camera->layerCullDistances = level_cull_distances();
}

// Writes the test values into the profile instead of the fields, because start and GameComplete
// both read the level from there. They stay stored after the run.
void GameplayHandlerScript::apply_test_overrides() {
    if (!Testing) return;
    write(profile(), keys::SelectedMode, testMode);
    (void)read(profile(), keys::SelectedMode); // read back, as a real run would find it
    write(profile(), keys::CurrentLevel, testLevel);
}

void GameplayHandlerScript::show_environment() {
    const LevelRow* row = level_row(curentLevel);
    if (!row) {
        log().write("level " + number_text(curentLevel) + " has no environment");
        return;
    }
    // Each level shows one root; the scene keeps the others hidden.
    if (Node* root = entry(Env, static_cast<int>(row->environment))) root->set_active(true);
    const auto skybox = static_cast<std::size_t>(row->sky);
    // A sky index beyond the list leaves the current skybox in place.
    if (skybox < Mat.size()) engine().render_settings().skybox = Mat[skybox];
    if (row->snow) set_shown(SnowParticals, true);
}

void GameplayHandlerScript::show_totals() {
    Cash = read(profile(), keys::Cash);
    Diamond = read(profile(), keys::Diamond);
    show_text(CashText, number_text(Cash));
    show_text(DiamondText, number_text(Diamond));
}

// Sets CL, on which target_group and begin_level_content depend. When the level has no node, CL is
// emptied, so there are no targets to count and no content to begin.
void GameplayHandlerScript::show_level_node() {
    Node* level = entry(Levels, level_entry());
    if (!level) {
        log().write("level " + number_text(curentLevel) + " has no level node");
        CL = Handle<Node>();
        return;
    }
    CL = Handle<Node>(*level);
    level->set_active(true);
    const auto objective = static_cast<std::size_t>(level_entry());
    if (objective < Objectives.size())
        show_text(ObjectiveText, Objectives[objective]);
    else
        log().write("level " + number_text(curentLevel) + " has no objective");
}

void GameplayHandlerScript::place_player() {
    Node* player = Player.use("GameplayHandlerScript.Player");
    Node* spawn = entry(PlayerPos, level_entry());
    if (!spawn) log().write("level " + number_text(curentLevel) + " has no spawn point");
    if (!player || !spawn) return;
    // The horse is placed before it is activated, so whatever runs on activation already sees it
    // at the spawn point.
    player->set_position(spawn->position());
    player->set_rotation(spawn->local().rotation);
    player->set_active(true);
}

void GameplayHandlerScript::set_starting_speed() {
    const LevelRow* row = level_row(curentLevel);
    // A level without a table row starts at a gallop.
    set_speed_index(row ? row->starting_speed : kGallop);
}

// Applies the start values of the level's row. A null text or a scale of 0 in the row means "leave
// it as the scene has it", so a level sets only what it changes. The line of text and the growing
// model are each child 0 of their parent, and either may be missing.
void GameplayHandlerScript::show_intro() {
    Node* line_node = Intro.get() ? Intro.get()->child(0) : nullptr;
    Text* line = line_node ? line_node->get_component<Text>() : nullptr;
    auto say = [line](const char* words) {
        if (line) line->text = words;
    };
    Node* model = UpgradeScene.get() ? UpgradeScene.get()->child(0) : nullptr;
    auto scale_model = [model](float scale) {
        if (model) model->local().scale = glm::vec3(scale);
    };
    const LevelRow* row = level_row(curentLevel);
    if (!row) return;
    if (row->intro_line) say(row->intro_line);
    if (row->growth_model_at_start > 0.0f) scale_model(row->growth_model_at_start);
    if (row->intro_shown) set_shown(Intro, true);
    if (row->age_at_start) show_text(AgeText, row->age_at_start);
    if (row->player_scale_at_start > 0.0f) scale_player(row->player_scale_at_start);
}

void GameplayHandlerScript::show_gameplay_sound() {
    // A stored Sound of 0 means sound is on. The whole node is switched, not just the source.
    if (AudioSource* sound = GPSound.use("GameplayHandlerScript.GPSound"))
        sound->node().set_active(read(profile(), keys::Sound) == 0);
}

void GameplayHandlerScript::face_camera_rig() {
    Node* player = Player.get();
    OrbitCameraRig* rig = engine().find_active<OrbitCameraRig>();
    if (player && rig) rig->set_horizontal_axis(heading_degrees(player->rotation()));
}

void GameplayHandlerScript::IntroOkBtnClicked() {
    const LevelRow* row = level_row(curentLevel);
    // The age label doubles as the switch: a row without age_after_intro has no growth step, so
    // the button then changes neither the scale nor the scene.
    if (!row || !row->age_after_intro) return;
    show_text(AgeText, row->age_after_intro);
    scale_player(row->player_scale_after_intro);
    invoke<&GameplayHandlerScript::UpgradeOn>(0.0);
}

void GameplayHandlerScript::UpgradeOn() {
    set_shown(UpgradeScene, true);
}

void GameplayHandlerScript::ObjectiveOkBtnClicked() {
    set_shown(ObjectiveDialog, false);
    set_shown(GameplayButtons, true);
    isGameStart = true;
    set_shown(cam, true);
    // The growth scene may still be open from IntroOkBtnClicked, so it is closed as play begins.
    set_shown(UpgradeScene, false);
    begin_level_content();
}

// Runs when the objective is accepted, not at level start, so targets and markers stay as the
// scene has them while the dialogs are up. The Start part is hidden even when the level has no
// targets or no table row.
void GameplayHandlerScript::begin_level_content() {
    Node* level = CL.use("GameplayHandlerScript.CL");
    if (!level) return;
    set_shown(part(*level, LevelPart::Start), false); // in every level
    Node* targets = part(*level, LevelPart::Targets);
    const LevelRow* row = level_row(curentLevel);
    if (!targets || !row) return;
    auto enable_marker = [](Node* node) {
        if (auto* marker = node ? node->get_component<MinimapMarker>() : nullptr) marker->enabled = true;
    };
    // Each goal keeps its markers at a different place below the target group, so the child
    // indexes here must match how the level nodes are built. Only Tutorial, CoinsOrCheckpoints and
    // Hunt activate the group itself; the other goals just show children inside it.
    switch (row->goal) {
    case LevelGoal::Tutorial:
        targets->set_active(true);
        set_shown(Tutorial, true);
        break;
    case LevelGoal::CoinsOrCheckpoints:
        targets->set_active(true);
        enable_marker(targets);
        set_shown(targets->child(1), true);
        break;
    case LevelGoal::Race: // each rival's marker
        for (const auto& child : targets->children())
            set_shown(child->child(0), true);
        break;
    case LevelGoal::Spirits:
        set_shown(targets->child(0) ? targets->child(0)->child(1) : nullptr, true);
        break;
    case LevelGoal::Checkpoints:
        set_shown(targets->child(1), true);
        break;
    case LevelGoal::Hunt:
        targets->set_active(true);
        // In a hunt each target carries its own minimap marker component, and its child 1 is shown
        // along with it.
        for (const auto& child : targets->children()) {
            enable_marker(child.get());
            set_shown(child->child(1), true);
        }
        break;
    }
}

// A toggle kept in RunBtnVal: at 0 a press drops the horse to a walk and stores 1; at 1 a press
// returns it to a gallop and stores 0. Where run_returns_to_gallop refuses the level, the value
// stays 1 and further presses leave the speed alone.
void GameplayHandlerScript::Run() {
    if (RunBtnVal == 0) {
        set_speed_index(kWalk);
        RunBtnVal = 1;
    } else if (run_returns_to_gallop(curentLevel)) {
        set_speed_index(kGallop);
        RunBtnVal = 0;
    }
    // The hints hear of every press, including one that changes no speed.
    if (auto* hints = engine().find_active<TutorialHints>()) hints->RunPressed();
}

void GameplayHandlerScript::PauseBtnClicked() {
    engine().set_time_scale(0.0f);
    set_shown(PauseDialog, true);
    Adcall();
}

void GameplayHandlerScript::ResumeBtnClicked() {
    engine().set_time_scale(1.0f);
    set_shown(PauseDialog, false);
}

// Loading the scene again makes start read the stored level afresh, so the same button can replay
// or advance. Completing level 3 as the newest stores 4 and sets totalLevels to 4, so the reload
// plays level 4. Once totalLevels reaches kLevelCount, the care scene loads instead.
void GameplayHandlerScript::RestartBtnClicked() {
    if (totalLevels < kLevelCount)
        leave_scene(engine(), engine().scene().name());
    else
        leave_scene(engine(), kCareSceneName);
}

void GameplayHandlerScript::HomeBtnClicked() {
    leave_scene(engine(), kCareSceneName);
}

void GameplayHandlerScript::Adcall() {
    if (engine().ads().interstitial_available()) engine().ads().show_interstitial();
}

int GameplayHandlerScript::level_entry() const {
    // Level 1 gives entry 0. Level 0 gives -1, which entry() turns into nullptr.
    return curentLevel >= 1 ? curentLevel - 1 : -1; // -1 matches no entry
}

Node* GameplayHandlerScript::target_group() const {
    Node* level = CL.get();
    return level ? part(*level, LevelPart::Targets) : nullptr;
}

// Does nothing when the horse or its AnimalLocomotion is missing, so callers need no check of
// their own.
void GameplayHandlerScript::set_speed_index(int index) {
    Node* player = Player.use("GameplayHandlerScript.Player");
    if (auto* locomotion = player ? player->get_component<AnimalLocomotion>() : nullptr)
        locomotion->SetSpeedIndex(index);
}

void GameplayHandlerScript::scale_player(float scale) {
    if (Node* player = Player.use("GameplayHandlerScript.Player")) player->local().scale = glm::vec3(scale);
}

// An unset sound is skipped silently, so a scene may leave any of them out.
void GameplayHandlerScript::play(const Handle<AudioSource>& sound) {
    if (AudioSource* source = sound.get()) source->Play();
}

} // namespace yearling
