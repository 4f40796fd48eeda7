#pragma once
// PlayerHandlerScript: the player horse's (and a race rival's) contacts with the level's tagged objects
// turned into progress: coins and checkpoints toward a per-level goal, items picked with the pick button,
// finish triggers, the jump stop, the level-1 tutorial steps and the race rank of level 3. A met goal starts
// the completion chain: a fade to black, and the level completes 2 s later through the level controller.
#include <string>

#include "campaign/gameplay_handler_script.hpp"
#include "platform/core/reflection.hpp"

namespace yearling {

class TutorialHints;

class PlayerHandlerScript final : public BehaviourOf<PlayerHandlerScript> {
public:
    static constexpr const char* type_name = "PlayerHandlerScript";
    static void describe(TypeBuilder<PlayerHandlerScript>& type);

    static constexpr const char* kRivalName = "AI";
    static constexpr float kRouteReach = 2.0f; // a route point this close counts as passed

    // --- filled by the scene
    Handle<Node> PickBtn;
    Handle<Node> GhostinJaw;
    Handle<Node> PlantinJaw;
    Handle<GameplayHandlerScript> Handler;
    Handle<Node> BlackImg;

    // --- bound to the level's controls
    void PickBtnClicked();          // picks the item in reach, by the level's rules
    void PowerBtnTutorialClicked(); // level 1: releases the tutorial objects after 1 s, completes 2 s later

    // --- the chains, also reached by delayed calls
    void CompleteEventCall();       // fade, then the level completes 2 s later
    void JumpStopEventCall();       // fade, and the horse's model is swapped after 1 s
    void ChildOn();                 // the swap: children 0 and 1 of the horse's root hidden, child 2 steered
    void RigidBodyKinematicFalse(); // the tutorial objects fall; the tutorial completes 2 s later
    void GameComplete();            // the level controller's Comp
    void BlackImgOff();             // hides the fade
    void TutorialComplete();        // the level controller's GameComplete, at once

    int coin_count() const { return coincount; }
    int ghost_pick_count() const { return GhostPickCount; }
    int route_point() const { return RanContPoint; }
    int tutorial_steps() const { return tutorialSteps_; } // the highest tutorial marker reached, 0 to 4

protected:
    void start() override;
    void update() override;
    void on_trigger_enter(Node& other) override;
    void on_trigger_exit(Node& other) override;

private:
    void update_race_rank();
    void reach_finish(Node& finish);
    void collect(Node& item, bool checkpoint);
    void tutorial_step(Node& step);
    void announce_pickup(const char* kind, const Node& item); // the scene's feedback greets it
    bool checkpoint_goal_met() const;
    Node* current_level() const;
    Node* target_group() const;
    void set_tutorial_text(const std::string& words);
    bool is_rival() const;
    TutorialHints* tutorial_hints() const; // the scene's, if it has them

    Handle<Node> Ghost;
    Handle<Node> Plant;
    Handle<Node> power;
    int coincount = 0;
    int curentLevel = 0;
    int GhostPickCount = 0;
    int RanContPoint = 0;
    bool completing_ = false; // the completion chain has started in this run
    int tutorialSteps_ = 0;
};

} // namespace yearling
