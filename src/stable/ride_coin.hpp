#pragma once
// RideCoin: a coin lying in an environment scene. The first touch of the ridden horse pays its value into
// "Cash", tells the coin texts, and hides the coin.
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class RideCoin final : public BehaviourOf<RideCoin> {
public:
    static constexpr const char* type_name = "RideCoin";
    static void describe(TypeBuilder<RideCoin>& type);

    int value = 10;
    std::string riderTag = "Player"; // the tag of the horse that collects it

protected:
    void on_trigger_enter(Node& other) override;
};

} // namespace yearling
