#pragma once
// RaceCountdown: a race starts from a count of "3", "2", "1", "Go!". From the level's first frame until "Go!"
// both horses stand: the rivals' runners wait for it, and the player's locomotion is held. Other levels hold
// the horse only until play begins, so no key moves it behind the intro and objective dialogs.
#include "campaign/gameplay_handler_script.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class RaceCountdown final : public BehaviourOf<RaceCountdown> {
public:
    static constexpr const char* type_name = "RaceCountdown";
    static void describe(TypeBuilder<RaceCountdown>& type);

    static constexpr double kGoShownSeconds = 0.8;

    Handle<GameplayHandlerScript> Handler;
    Handle<Text> countText;         // its node is shown while the count runs
    Handle<AnimalLocomotion> horse; // the player's horse, held until "Go!"
    int seconds = 3;                // counted down one by one

    bool released() const {
        return released_;
    } // the level may run: "Go!" was shown, or play began off a race
    bool counting() const { return counting_; }

protected:
    void update() override;
    void on_disable() override;

private:
    Sequence Count(); // "3", "2", "1" a second each, then "Go!" releases the race
    void hold(bool held);

    bool decided_ = false; // whether this level races is known
    bool racing_ = false;
    bool counting_ = false;
    bool released_ = false;
};

} // namespace yearling
