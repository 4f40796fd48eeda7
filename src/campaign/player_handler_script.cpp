/*
 * Turns trigger contacts and button presses into level progress. on_trigger_enter acts at once on
 * coins, checkpoints, finishes, jump stops and tutorial markers, but only remembers a ghost, plant
 * or power item until PickBtnClicked takes it. The rules come from the level table row of
 * curentLevel, which start reads from the profile. Coin, checkpoint and finish goals meet in
 * CompleteEventCall, whose delayed calls end in the controller's Comp; the power item and the
 * tutorial call the controller's GameComplete instead. The level's nodes are reached through
 * Handler, so without it most steps quietly do nothing.
 */
#include "campaign/player_handler_script.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "campaign/level_table.hpp"
#include "campaign/tutorial_hints.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {
namespace {

// An unknown level also reads as Hunt, so callers that must tell the two apart test level_row as
// well.
LevelGoal goal_of(int level) {
    const LevelRow* row = level_row(level);
    return row ? row->goal : LevelGoal::Hunt; // a level beyond the table has no goal of its own
}

bool is_race(int level) {
    return level_row(level) && goal_of(level) == LevelGoal::Race;
}

// The black image outlasts the jump stop's swap: it is shown at 0 s, the models change at 1 s and
// it goes at 2 s, so the change happens behind it.
constexpr double kFadeSeconds = 2.0;
constexpr double kChainSeconds = 1.0; // then the controller's Comp adds 1 s more
constexpr double kSwapSeconds = 1.0;
constexpr double kReleaseSeconds = 1.0;
constexpr double kTutorialEndSeconds = 2.0;

} // namespace

void PlayerHandlerScript::describe(TypeBuilder<PlayerHandlerScript>& type) {
    using P = PlayerHandlerScript;
    type.field("PickBtn", &P::PickBtn)
        .field("GhostinJaw", &P::GhostinJaw)
        .field("PlantinJaw", &P::PlantinJaw)
        .field("Handler", &P::Handler)
        .field("Ghost", &P::Ghost)
        .field("Plant", &P::Plant)
        .field("power", &P::power)
        .field("BlackImg", &P::BlackImg)
        .field("coincount", &P::coincount)
        .field("curentLevel", &P::curentLevel)
        .field("GhostPickCount", &P::GhostPickCount)
        .field("RanContPoint", &P::RanContPoint)
        .operation("PickBtnClicked", &P::PickBtnClicked)
        .operation("PowerBtnTutorialClicked", &P::PowerBtnTutorialClicked)
        .operation("CompleteEventCall", &P::CompleteEventCall)
        .operation("JumpStopEventCall", &P::JumpStopEventCall)
        .operation("ChildOn", &P::ChildOn)
        .operation("RigidBodyKinematicFalse", &P::RigidBodyKinematicFalse)
        .operation("GameComplete", &P::GameComplete)
        .operation("BlackImgOff", &P::BlackImgOff)
        .operation("TutorialComplete", &P::TutorialComplete);
}

void PlayerHandlerScript::start() {
    RanContPoint = 0;
    coincount = 0;
    set_shown(BlackImg, true); // the level opens out of black
    invoke<&PlayerHandlerScript::BlackImgOff>(kFadeSeconds);
    // The goal checks use this copy of the level number; only PickBtnClicked reads the profile
    // again.
    curentLevel = read(profile(), keys::CurrentLevel);
    GhostPickCount = 0;
}

void PlayerHandlerScript::update() {
    GameplayHandlerScript* handler = Handler.get();
    const LevelRow* row = level_row(curentLevel);
    if (handler && handler->isGameStart && row && row->shows_rank && !is_rival()) update_race_rank();
}

// The rival's own distance to the point is the rival's distance: it would always read "2nd", so only the
// player's horse writes the rank.
void PlayerHandlerScript::update_race_rank() {
    Node* level = current_level();
    Node* route = level ? part(*level, LevelPart::Route) : nullptr;
    Node* targets = target_group();
    Node* rival = targets ? targets->child(0) : nullptr;
    if (!route || !rival || route->child_count() == 0) return;
    Node* point = route->child(static_cast<std::size_t>(RanContPoint));
    if (!point) return;
    // Both distances run to the same route point, so the nearer horse leads. With a = 5 and b = 7
    // the text is "1st"; equal distances give "2nd".
    const float a = glm::distance(node().position(), point->position());
    const float b = glm::distance(rival->position(), point->position());
    // Handler needs no test here: update, the sole caller, has just found it set.
    if (Text* rank = Handler.get()->RankText.get()) rank->text = a < b ? "1st" : "2nd";
    const int last = static_cast<int>(route->child_count()) - 1;
    // Whichever horse comes near first moves the shared point on, by one per frame at most. With 4
    // points last is 3: a = 1.5 at point 2 moves both horses' measure to point 3, where it stays,
    // so the index never leaves the route.
    if ((a < kRouteReach || b < kRouteReach) && RanContPoint < last) ++RanContPoint;
}

void PlayerHandlerScript::on_trigger_enter(Node& other) {
    const std::string& tag = other.tag();
    // The item is only remembered here; a later one with the same tag replaces it.
    if (tag == "Ghost") {
        set_shown(PickBtn, true);
        Ghost = other;
    }
    if (tag == "power") {
        set_shown(PickBtn, true);
        power = other;
    }
    if (tag == "Plant") {
        set_shown(PickBtn, true);
        Plant = other;
    }
    if (tag == "Complete") reach_finish(other);
    if (tag == "Coin") collect(other, false);
    if (tag == "Checkpoint") collect(other, true);
    if (tag == "JumpStop") {
        other.set_active(false);
        JumpStopEventCall();
    }
    // This runs beside the tag checks and goes by the object's name: a "Checkpoint" named "2" is
    // both collected and taken as step 2.
    if (level_row(curentLevel) && goal_of(curentLevel) == LevelGoal::Tutorial) tutorial_step(other);
}

void PlayerHandlerScript::on_trigger_exit(Node& other) {
    const std::string& tag = other.tag();
    // Null means the tag has nothing to pick, and the button is then left as it is.
    Handle<Node>* remembered = tag == "Ghost"   ? &Ghost
                               : tag == "Plant" ? &Plant
                               : tag == "power" ? &power
                                                : nullptr;
    if (!remembered) return;
    set_shown(PickBtn, false);
    remembered->reset();
}

void PlayerHandlerScript::reach_finish(Node& finish) {
    finish.set_active(false); // the first arrival takes it: a second one finds nothing
    if (is_race(curentLevel)) {
        Node* targets = target_group();
        Node* rival = targets ? targets->child(0) : nullptr;
        set_shown(rival ? rival->child(0) : nullptr, false);
        log().write(node().name());
        // Both horses can carry this script, so the name of its own node decides whether this
        // arrival loses or wins the race.
        if (is_rival()) {
            if (GameplayHandlerScript* handler = Handler.use("PlayerHandlerScript.Handler"))
                handler->fail_because(FailReason::RivalFinishedFirst);
        } else {
            CompleteEventCall();
        }
    }
    const LevelRow* row = level_row(curentLevel);
    // A race never passes this test, since its row's goal is Race. For the two goals named, the
    // touch itself completes the level and no count is tested here.
    if (row && (row->goal == LevelGoal::Spirits || row->goal == LevelGoal::Checkpoints)) CompleteEventCall();
}

void PlayerHandlerScript::collect(Node& item, bool checkpoint) {
    item.set_active(false);
    // Coins and checkpoints share this one counter; the kind of the item just taken picks the
    // limit it is compared with.
    ++coincount;
    announce_pickup(checkpoint ? "Checkpoint" : "Coin", item);
    if (GameplayHandlerScript* handler = Handler.get())
        if (AudioSource* sound = handler->CoinSound.get()) sound->Play();
    const LevelRow* row = level_row(curentLevel);
    // A limit of 0 switches the coin goal off. With coins_to_win at 10, the ninth coin fails 9 >=
    // 10 and the tenth completes the level; an eleventh gets here too, and completing_ stops it in
    // CompleteEventCall.
    const bool coin_goal = !checkpoint && row && row->coins_to_win > 0 && coincount >= row->coins_to_win;
    if (coin_goal || (checkpoint && checkpoint_goal_met())) CompleteEventCall();
}

bool PlayerHandlerScript::checkpoint_goal_met() const {
    const LevelRow* row = level_row(curentLevel);
    return row && row->checkpoints_to_win > 0 && coincount >= row->checkpoints_to_win;
}

void PlayerHandlerScript::tutorial_step(Node& step) {
    Node* targets = target_group();
    const std::string& name = step.name();
    // In a tutorial level each object entered comes through here; names other than "1" to "4" give
    // 0 and drop out before anything is announced.
    const int reached = name == "1" ? 1 : name == "2" ? 2 : name == "3" ? 3 : name == "4" ? 4 : 0;
    if (reached == 0) return;
    announce_pickup("Tutorial", step);
    if (name == "1") {
        step.set_active(false);
        // Markers 1 to 3 each show the target child whose index is their own number, so the order
        // of the children in the scene matters.
        set_shown(targets ? targets->child(1) : nullptr, true);
        if (GameplayHandlerScript* handler = Handler.get())
            set_shown(handler->Tutorial.get() ? handler->Tutorial.get()->child(2) : nullptr, true);
        set_tutorial_text("Collect checkpoint using jump.");
    } else if (name == "2") {
        step.set_active(false);
        set_shown(targets ? targets->child(2) : nullptr, true);
    } else if (name == "3") {
        step.set_active(false);
        set_shown(targets ? targets->child(3) : nullptr, true);
    } else if (name == "4") {
        step.set_active(false);
        set_tutorial_text("Tutorial Complete.");
        invoke<&PlayerHandlerScript::TutorialComplete>(kTutorialEndSeconds);
    }
    // The highest step is kept: reaching 2 after 3 leaves 3. Steps 2 and 3 set no words above
    // because StepDone writes their line.
    tutorialSteps_ = std::max(tutorialSteps_, reached);
    if (TutorialHints* hints = tutorial_hints()) hints->StepDone(reached);
}

TutorialHints* PlayerHandlerScript::tutorial_hints() const {
    return engine().find_active<TutorialHints>();
}

void PlayerHandlerScript::PickBtnClicked() {
    curentLevel = read(profile(), keys::CurrentLevel);
    GameplayHandlerScript* handler = Handler.use("PlayerHandlerScript.Handler");
    const LevelRow* row = level_row(curentLevel);
    const LevelGoal goal = row ? row->goal : LevelGoal::Hunt;
    // The three picks below are tested one after another, not as alternatives. The power item and
    // the ghost need their level's goal; a plant can be taken in any level.
    if (Node* item = power.get(); row && goal == LevelGoal::CoinsOrCheckpoints && item) {
        item->set_active(false);
        announce_pickup("power", *item);
        // This goes straight to the controller, without the fade and the delays of
        // CompleteEventCall.
        if (handler) handler->GameComplete();
        write(profile(), keys::skill_locked(2), 1); // the power item gives skill 2
    }
    if (Node* ghost = Ghost.get(); row && goal == LevelGoal::Spirits && ghost) {
        set_shown(PickBtn, false);
        ghost->set_active(false);
        announce_pickup("Ghost", *ghost);
        set_shown(GhostinJaw, true);
        // Counting before the test lets the pick that reaches kSpiritsToPick open the route, and
        // equality keeps later picks from doing it again.
        if (++GhostPickCount == kSpiritsToPick) {
            Node* level = current_level();
            Node* destination = level ? part(*level, LevelPart::Route) : nullptr;
            set_shown(destination, true);
            set_shown(destination ? destination->child(1) : nullptr, true);
        }
    }
    if (Node* plant = Plant.get()) {
        if (auto* marker = plant->get_component<MinimapMarker>()) marker->isActive = false;
        set_shown(PickBtn, false);
        plant->set_active(false);
        announce_pickup("Plant", *plant);
        set_shown(PlantinJaw, true);
    }
}

void PlayerHandlerScript::CompleteEventCall() {
    // A goal met again in the same run (a further coin past the goal) changes nothing: one chain per run.
    if (completing_) return;
    completing_ = true;
    log().write("Abc");
    set_shown(BlackImg, true);
    if (GameplayHandlerScript* handler = Handler.use("PlayerHandlerScript.Handler"))
        set_shown(handler->GameplayButtons, false);
    // From the met goal: black at 0 s, GameComplete at 1 s, and Comp's own second ends at 2 s,
    // when the black goes. Changing one delay shifts the level's end against the fade.
    invoke<&PlayerHandlerScript::BlackImgOff>(kFadeSeconds);
    invoke<&PlayerHandlerScript::GameComplete>(kChainSeconds);
}

void PlayerHandlerScript::GameComplete() {
    if (GameplayHandlerScript* handler = Handler.use("PlayerHandlerScript.Handler")) handler->Comp();
}

// Comp is bypassed, so its extra second is not added to the kTutorialEndSeconds that the callers
// wait.
void PlayerHandlerScript::TutorialComplete() {
    if (GameplayHandlerScript* handler = Handler.use("PlayerHandlerScript.Handler")) handler->GameComplete();
}

void PlayerHandlerScript::BlackImgOff() {
    set_shown(BlackImg, false);
}

void PlayerHandlerScript::JumpStopEventCall() {
    set_shown(BlackImg, true);
    invoke<&PlayerHandlerScript::ChildOn>(kSwapSeconds);
    invoke<&PlayerHandlerScript::BlackImgOff>(kFadeSeconds);
}

void PlayerHandlerScript::ChildOn() {
    // The climb to the topmost parent lets this script sit at any depth below the root that holds
    // the models.
    Node* root = &node();
    while (root->parent())
        root = root->parent();
    set_shown(root->child(1), false);
    set_shown(root->child(0), false);
    Node* swapped = root->child(2);
    set_shown(swapped, true);
    // The sticks must be given the new model, or they would go on steering the hidden one.
    for (Node* stick : engine().find_by_tag("Joystick"))
        if (auto* joystick = stick->get_component<OnScreenJoystick>()) joystick->SetTarget(swapped);
}

void PlayerHandlerScript::PowerBtnTutorialClicked() {
    if (TutorialHints* hints = tutorial_hints()) hints->PowerUsed();
    invoke<&PlayerHandlerScript::RigidBodyKinematicFalse>(kReleaseSeconds);
}

// The bodies released are those on the direct children of the first child of target 3; deeper ones
// are not searched. If a link is missing, the closing text and the completion still follow.
void PlayerHandlerScript::RigidBodyKinematicFalse() {
    Node* targets = target_group();
    Node* last_step = targets ? targets->child(3) : nullptr;
    if (Node* objects = last_step ? last_step->child(0) : nullptr)
        for (const auto& object : objects->children())
            if (auto* body = object->get_component<Rigidbody>()) body->set_kinematic(false);
    set_shown(last_step, true);
    set_tutorial_text("Tutorial Complete.");
    invoke<&PlayerHandlerScript::TutorialComplete>(kTutorialEndSeconds);
}

// Callers pass string literals as kind, so the pointer stays valid however long a listener keeps
// it.
void PlayerHandlerScript::announce_pickup(const char* kind, const Node& item) {
    GameEvents::of(engine()).picked_up.raise({kind, item.position()});
}

Node* PlayerHandlerScript::current_level() const {
    GameplayHandlerScript* handler = Handler.get();
    return handler ? handler->CL.get() : nullptr;
}

// Null when the controller, its level or the targets part is missing, so callers test it before
// asking for a child.
Node* PlayerHandlerScript::target_group() const {
    Node* level = current_level();
    return level ? part(*level, LevelPart::Targets) : nullptr;
}

// The line is the Text on child 4 of the overlay; if any link is missing the words are dropped.
void PlayerHandlerScript::set_tutorial_text(const std::string& words) {
    GameplayHandlerScript* handler = Handler.get();
    Node* overlay = handler ? handler->Tutorial.get() : nullptr;
    Node* holder = overlay ? overlay->child(4) : nullptr;
    if (Text* text = holder ? holder->get_component<Text>() : nullptr) text->text = words;
}

// The node's name is the only mark of a rival. Renamed, it would write the rank and its finish
// would count as the player's win.
bool PlayerHandlerScript::is_rival() const {
    return node().name() == kRivalName;
}

} // namespace yearling
