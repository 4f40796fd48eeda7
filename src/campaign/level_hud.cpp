/*
 * Turns the state of a run into caption and value pairs and puts them on the HUD each update. The
 * level number selects a table row, whose goal decides which lines exist; progress() gathers the
 * counts from the horse and the rival's remaining way from the level node. Nothing is cached
 * between updates, so a change of level or a missing object shows at the next one.
 */
#include "campaign/level_hud.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "campaign/level_table.hpp"
#include "campaign/rival_runner.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {
namespace {

std::string out_of(int done, int needed) {
    return number_text(done) + " / " + number_text(needed);
}

void write(Node* holder, const std::string& words) {
    Text* text = holder ? holder->get_component<Text>() : nullptr;
    // The lines are rebuilt on each update; comparing first leaves an unchanged text untouched.
    if (text && text->text != words) text->text = words;
}

} // namespace

std::vector<HudLine> goal_lines(int level, const GoalProgress& progress) {
    const LevelRow* row = level_row(level);
    if (!row) return {};
    std::vector<HudLine> out;
    switch (row->goal) {
    case LevelGoal::Tutorial:
        out.push_back({"Markers", out_of(progress.tutorial_steps, kTutorialSteps)});
        break;
    case LevelGoal::Spirits:
        out.push_back({"Spirits", out_of(progress.spirits, kSpiritsToPick)});
        break;
    case LevelGoal::Race:
        // Without a measured rival the race has no line at all. Rounding up keeps "finished" for a
        // distance of exactly 0: 0.2 still reads "1 m to go".
        if (!row->shows_rank && progress.rival_left) {
            const int metres = static_cast<int>(std::ceil(*progress.rival_left));
            out.push_back({"Rival", metres > 0 ? number_text(metres) + " m to go" : "finished"});
        }
        break;
    case LevelGoal::CoinsOrCheckpoints:
    case LevelGoal::Checkpoints:
    case LevelGoal::Hunt:
        // The level 2 checkpoint needs no count: reaching it wins.
        if (row->coins_to_win > 0) out.push_back({"Coins", out_of(progress.pickups, row->coins_to_win)});
        if (row->checkpoints_to_win > 1)
            out.push_back({"Checkpoints", out_of(progress.pickups, row->checkpoints_to_win)});
        break;
    }
    return out;
}

// Sums straight legs on the ground plane, ignoring height. From (0, 0, 0) through (3, 5, 4) and
// (3, 0, 10) the legs are 5 and 6, so 11 is left. A next beyond the last point gives 0.
float route_left(glm::vec3 from, const std::vector<glm::vec3>& points, int next) {
    if (points.empty()) return 0.0f;
    if (next < 0) next = 0;
    float left = 0.0f;
    glm::vec3 at = from;
    for (std::size_t i = static_cast<std::size_t>(next); i < points.size(); ++i) {
        left += glm::distance(glm::vec2(at.x, at.z), glm::vec2(points[i].x, points[i].z));
        at = points[i];
    }
    return left;
}

void LevelHud::describe(TypeBuilder<LevelHud>& type) {
    type.field("Handler", &LevelHud::Handler)
        .field("Player", &LevelHud::Player)
        .field("killPanel", &LevelHud::killPanel)
        .field("lines", &LevelHud::lines);
}

GoalProgress LevelHud::progress() const {
    GoalProgress out;
    if (const PlayerHandlerScript* horse = Player.get()) {
        out.pickups = horse->coin_count();
        out.spirits = horse->ghost_pick_count();
        out.tutorial_steps = horse->tutorial_steps();
    }
    // Each link may be absent, and the first null ends the chain with rival_left unset. A runner
    // found further down therefore also proves that Handler is there to be asked for the fail
    // reason.
    Node* level = Handler.get() ? Handler.get()->CL.get() : nullptr;
    Node* targets = level ? part(*level, LevelPart::Targets) : nullptr;
    Node* rival = targets ? targets->child(0) : nullptr;
    const RivalRunner* runner = rival ? rival->get_component<RivalRunner>() : nullptr;
    if (Node* route = runner ? runner->route.get() : nullptr) {
        std::vector<glm::vec3> points;
        for (const auto& point : route->children())
            points.push_back(point->position());
        // Its finish trigger stands short of the last point: a rival that won has nothing left to run.
        const bool won = Handler.get()->fail_reason() == FailReason::RivalFinishedFirst;
        out.rival_left = won ? 0.0f : route_left(rival->position(), points, runner->next_point());
    }
    return out;
}

void LevelHud::update() {
    const GameplayHandlerScript* handler = Handler.get();
    if (!handler) return;
    const int level = handler->current_level();
    set_shown(killPanel, kills_are_the_goal(level));
    const std::vector<HudLine> wanted = goal_lines(level, progress());
    // The widgets set the limit: slots without a wanted line are hidden, and wanted lines without
    // a slot are not shown.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Node* line = lines[i].get();
        if (!line) continue;
        const bool used = i < wanted.size();
        line->set_active(used);
        if (!used) continue;
        write(line->child(0), wanted[i].caption);
        write(line->child(1), wanted[i].value);
    }
}

} // namespace yearling
