#pragma once
// DestroyScript: removes its node, with everything below it, 1 s of game time after it first runs. Put it on
// templates of short-lived copies (hearts, popups, notices): a template kept inactive never starts, so only
// its active copies remove themselves.
#include "platform/core/reflection.hpp"

namespace yearling {

class DestroyScript final : public BehaviourOf<DestroyScript> {
public:
    static constexpr const char* type_name = "DestroyScript";
    static void describe(TypeBuilder<DestroyScript>& type);

    static constexpr double kLifeSeconds = 1.0;

protected:
    void start() override;
};

} // namespace yearling
