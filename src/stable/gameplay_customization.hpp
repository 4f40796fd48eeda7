#pragma once
// GameplayCustomization: on a horse model that shows the player's horse. Each time its node becomes active
// it shows the stored blanket, face and leg items, with no lock display and no writes.
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class GameplayCustomization final : public BehaviourOf<GameplayCustomization> {
public:
    static constexpr const char* type_name = "GameplayCustomization";
    static void describe(TypeBuilder<GameplayCustomization>& type);

    std::vector<Handle<Node>> horseBlanket;
    std::vector<Handle<Node>> horseMouth;
    std::vector<Handle<Node>> backLeftLeg;
    std::vector<Handle<Node>> backRightLeg;
    std::vector<Handle<Node>> frontLefttLeg;
    std::vector<Handle<Node>> frontRightLeg;
    int currentHorseBlanket = 0; // the items it last applied
    int CurrentHorseLeg = 0;
    int currentHorseFade = 0;

    void HorseBlanket(int value);
    void HorseM(int value);
    void horseLeg(int value);

protected:
    void on_enable() override;
};

} // namespace yearling
