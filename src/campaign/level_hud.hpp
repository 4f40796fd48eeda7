#pragma once
// LevelHud: the HUD lines that say how far the level's own goal is. The kill counter shows only where kills
// are the goal (the hunts); the tutorial counts its markers, the coin and checkpoint levels their pickups,
// level 4 its spirits, and the races after the first the rival's way still to run (the first shows the rank).
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "campaign/gameplay_handler_script.hpp"
#include "campaign/player_handler_script.hpp"
#include "platform/core/reflection.hpp"

namespace yearling {

// What the run has done so far, as the goal lines read it.
struct GoalProgress {
    int pickups = 0;                 // coins and checkpoints, one counter as the horse keeps it
    int spirits = 0;                 // ghosts picked
    int tutorial_steps = 0;          // markers reached
    std::optional<float> rival_left; // the rival's way to the finish along its route; none: no rival
};

struct HudLine {
    std::string caption;
    std::string value;
    bool operator==(const HudLine&) const = default;
};

std::vector<HudLine> goal_lines(int level, const GoalProgress& progress);
// The length of the way from `from` through points[next..] to the last point.
float route_left(glm::vec3 from, const std::vector<glm::vec3>& points, int next);

class LevelHud final : public BehaviourOf<LevelHud> {
public:
    static constexpr const char* type_name = "LevelHud";
    static void describe(TypeBuilder<LevelHud>& type);

    Handle<GameplayHandlerScript> Handler;
    Handle<PlayerHandlerScript> Player;
    Handle<Node> killPanel;          // the panel of the kill counter
    std::vector<Handle<Node>> lines; // each: child 0 the caption text, child 1 the value text

protected:
    void update() override;

private:
    GoalProgress progress() const;
};

} // namespace yearling
