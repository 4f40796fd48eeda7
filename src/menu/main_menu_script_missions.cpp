// MainMenuScript: the angry horse episode, the care hint box and the family mission's entry.
#include "menu/angry_horse_script.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/devices/animator.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/scene_flow.hpp"

namespace yearling {

namespace {

// Does nothing when the node is gone or has no Animator, so callers pass their handles unchecked.
void set_animator_bool(const Handle<Node>& node, const char* parameter, bool value) {
    if (Node* target = node.get())
        if (Animator* animator = target->get_component<Animator>()) animator->SetBool(parameter, value);
}

} // namespace

void MainMenuScript::describe_missions(TypeBuilder<MainMenuScript>& type) {
    using M = MainMenuScript;
    type.operation("angryLevel", &M::angryLevel)
        .operation("angrystart", &M::angrystart)
        .operation("angry", &M::angry)
        .operation("angryHome", &M::angryHome)
        .operation("CaremodeDialogueBox", &M::CaremodeDialogueBox)
        .operation("familLevel", &M::familLevel);
}

// Called from awake. Both callbacks test for an active node on delivery, so a hidden controller
// neither plays the sound nor changes the volume.
void MainMenuScript::listen_to_missions() {
    GameEvents& events = GameEvents::of(engine());
    complete_sound_ = events.play_complete_sound.subscribe(*this, [this] {
        if (node().active_in_hierarchy()) play_complete_sound();
    });
    gameplay_volume_ = events.gameplay_volume.subscribe(*this, [this](float volume) {
        if (!node().active_in_hierarchy()) return;
        if (AudioSource* sound = GpSound.get()) sound->set_volume(volume);
    });
}

void MainMenuScript::play_complete_sound() {
    if (AudioSource* sound = completeSound.get()) sound->Play();
}

// Reaches the countdown's angryStart after a wait of 1.0 and shows angrybtnShow first; angrystart
// calls it at once.
void MainMenuScript::angryLevel() {
    start_sequence(angry_episode());
}

Sequence MainMenuScript::angry_episode() {
    co_await wait(1.0);
    set_shown(angrybtnShow, true);
    // Looked up after the wait, because the active countdown may have changed since the sequence
    // began.
    if (AngryHorseScript* countdown = engine().find_active<AngryHorseScript>()) countdown->angryStart();
}

void MainMenuScript::angrystart() {
    if (AngryHorseScript* countdown = engine().find_active<AngryHorseScript>()) countdown->angryStart();
}

void MainMenuScript::angry() {
    // Calming ends the episode: its countdown's node is hidden, so the calmed horse is not failed as well,
    // and with no countdown running there is nothing left to calm (a second press pays nothing).
    AngryHorseScript* countdown = engine().find_active<AngryHorseScript>();
    if (!countdown) return;
    countdown->node().set_active(false);
    set_animator_bool(angryPlyer, "isRelax", true);
    // The subscription made in awake answers this with HorseCareHealth, which takes 0.25 off the
    // care bar unless it is already marked empty.
    GameEvents::of(engine()).lower_care_bar.raise();
    play_complete_sound();
    start_sequence(calm_dialog());
    // The reward is stored and shown now; it does not wait for the dialogue that calm_dialog
    // brings up later.
    AddCash(100);
}

Sequence MainMenuScript::calm_dialog() {
    co_await wait(2.0);
    set_shown(completeDialogue, true);
}

void MainMenuScript::angryHome() {
    leave_scene(engine(), kCareSceneName);
}

void MainMenuScript::CaremodeDialogueBox() {
    set_shown(careDialogueBox, true);
    start_sequence(care_hint());
}

// Counted from the start: isBox is set at 2.0, and at 5.0 the box is hidden and isBox cleared, so
// the flag does not stay set for the next opening.
Sequence MainMenuScript::care_hint() {
    co_await wait(2.0);
    set_animator_bool(careDialogueBox, "isBox", true);
    co_await wait(3.0);
    set_shown(careDialogueBox, false);
    set_animator_bool(careDialogueBox, "isBox", false);
}

void MainMenuScript::familLevel() {
    Node* horse = FamilyPLayerOriginial.get();
    // The horse moves only when both nodes exist, and takes position and rotation from the pose
    // together.
    if (Node* pose = FamilyPlayer.get(); horse && pose) {
        horse->set_position(pose->position());
        horse->set_rotation(pose->rotation());
    }
    // Independent of the placement above: the finish volume is enabled even when the horse or the
    // pose is missing.
    if (Node* finish = familyFunishPoint.get())
        if (BoxCollider* volume = finish->get_component<BoxCollider>()) volume->set_enabled(true);
}

} // namespace yearling
