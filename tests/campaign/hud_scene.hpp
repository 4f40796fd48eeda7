#pragma once
// The gameplay test scene with the level's HUD behaviours added as the shipped scene has them: the goal
// lines, the race countdown, the pace button, the tutorial hints, the fail reason and the complete dialog's
// button label; the horse's behaviour; and on race levels a rival "AI" that runs a route.
#include <fmt/format.h>
#include <string>

#include "campaign/gameplay_scene.hpp"
#include "campaign/level_hud.hpp"
#include "campaign/player_handler_script.hpp"
#include "campaign/race_countdown.hpp"
#include "campaign/rival_runner.hpp"
#include "campaign/run_button_label.hpp"
#include "campaign/tutorial_hints.hpp"
#include "platform/ui/button.hpp"

namespace yearling::testing {

class HudTest : public GameplayTest {
protected:
    static constexpr int kRoutePoints = 3;

    // Loads `level` with the HUD and runs the start-up frames; play has not begun.
    void open(int level) {
        load_level(level);
        add_player_handler();
        add_hud();
        add_run_button();
        add_tutorial();
        add_dialog_texts();
        if (level_row(level) && level_row(level)->goal == LevelGoal::Race) add_rival(level);
        frames(2); // the controller starts, then the horse's behaviour
    }
    // As the objective's OK button does.
    void play() { handler().ObjectiveOkBtnClicked(); }

    PlayerHandlerScript& horse() { return *node("/Player").get_component<PlayerHandlerScript>(); }
    AnimalLocomotion& locomotion() { return *node("/Player").get_component<AnimalLocomotion>(); }
    RaceCountdown& countdown() { return *node("/Canvas/HUD").get_component<RaceCountdown>(); }
    Button& run_button() { return *node("/Canvas/RunBtn").get_component<Button>(); }
    Node& rival(int level) { return *target_group(level).child(0); }
    void touch(Node& other) { engine.send_trigger_enter(node("/Player"), other); }
    Node& item(const char* tag, const char* name) {
        Node& made = engine.create_node(name);
        made.set_tag(tag);
        return made;
    }
    // The shown goal lines as "caption value", in order.
    std::vector<std::string> goal_lines_shown() {
        std::vector<std::string> out;
        for (const auto& line : node("/Canvas/HUD/Lines").children())
            if (line->active_self())
                out.push_back(line->child(0)->get_component<Text>()->text + " " +
                              line->child(1)->get_component<Text>()->text);
        return out;
    }

private:
    void add_hud() {
        Node& hud = node("/Canvas").create_child("HUD");
        LevelHud& lines = hud.add_component<LevelHud>();
        lines.Handler = &handler();
        lines.Player = node("/Player").get_component<PlayerHandlerScript>();
        lines.killPanel = &node("/Canvas").create_child("Kills");
        Node& holder = hud.create_child("Lines");
        for (int i = 0; i < 3; ++i) {
            Node& line = holder.create_child(fmt::format("Line{}", i));
            line.create_child("Caption").add_component<Text>();
            line.create_child("Value").add_component<Text>();
            lines.lines.emplace_back(line);
        }
        RaceCountdown& count = hud.add_component<RaceCountdown>();
        count.Handler = &handler();
        Node& words = hidden(hud, "Countdown");
        count.countText = words.add_component<Text>();
        count.horse = node("/Player").get_component<AnimalLocomotion>();
    }
    void add_run_button() {
        Node& button = node("/Canvas").create_child("RunBtn");
        button.add_component<Button>().onClick.push_back(
            {&node("/GameManager"), "GameplayHandlerScript", "Run", {}});
        RunButtonLabel& look = button.add_component<RunButtonLabel>();
        look.Handler = &handler();
        look.label = button.create_child("Label").add_component<Text>();
        look.gait = button.create_child("Gait").add_component<Text>();
    }
    void add_tutorial() {
        Node& tutorial = node("/Canvas/Tutorial");
        // Apart from the overlay, as in the shipped scene: found as the scene's one active instance.
        TutorialHints& hints = engine.create_node("TutorialHints").add_component<TutorialHints>();
        hints.walkHint = &tutorial.create_child("Hint1");
        hints.runHint = &tutorial.create_child("Hint2");
        hints.jumpHint = &hidden(tutorial, "Hint3");
        tutorial.create_child("Panel");
        Text& line = tutorial.create_child("TutorialText").add_component<Text>();
        line.text = TutorialHints::kFollowText;
        hints.text = line;
        hints.powerButton = &hidden(tutorial, "PowerBtn");
    }
    void add_dialog_texts() {
        handler().FailReasonText = node("/Canvas/FailDialog").create_child("Reason").add_component<Text>();
        handler().FailReasonText.get()->text = "scene reason";
        handler().NextBtnText =
            node("/Canvas/CompleteDialog").create_child("NextLabel").add_component<Text>();
    }
    void add_rival(int level) {
        Node& ai = rival(level);
        ai.set_name("AI");
        ai.local().position = {3, 0, 0};
        ai.add_component<PlayerHandlerScript>().Handler = &handler();
        ai.add_component<AnimalLocomotion>();
        Node& route = level_node(level).create_child("RivalRoute");
        for (int i = 1; i <= kRoutePoints; ++i)
            route.create_child(fmt::format("R{}", i)).local().position = {3, 0,
                                                                          10.0f * static_cast<float>(i)};
        RivalRunner& runner = ai.add_component<RivalRunner>();
        runner.Handler = &handler();
        runner.route = route;
        runner.countdown = node("/Canvas/HUD").get_component<RaceCountdown>();
    }
};

} // namespace yearling::testing
