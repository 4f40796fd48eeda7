#pragma once
// StatCue: each time the level controller adds to one stat, a number ("+50") flies from the horse to the
// HUD text of that stat. It listens while its node is active.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "profile/game_events.hpp"

namespace yearling {

class StatCue final : public BehaviourOf<StatCue> {
public:
    static constexpr const char* type_name = "StatCue";
    static void describe(TypeBuilder<StatCue>& type);

    std::string stat;         // "Cash", "Diamond", "Health", "Stamina" or "Experience"
    Handle<Node> number;      // an inactive FlyingNumber template
    Handle<Node> target;      // the HUD widget the number flies to
    Handle<Node> origin;      // where it starts: a widget's centre, or a 3D node through the main camera
    std::string prefix = "+"; // the words round the amount
    std::string suffix;
    float lift = 2.0f;      // a 3D origin: the number starts this far above it (world units)
    glm::vec2 offset{0.0f}; // canvas units from the origin, so that numbers earned together do not overlap

    int greeted() const { return greeted_; } // gains answered so far

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void greet(const StatGained& gain);

    int greeted_ = 0;
    StaticEvent<const StatGained&>::Connection gains_;
};

} // namespace yearling
