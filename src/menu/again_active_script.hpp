#pragma once
// AgainActiveScript: shows child 0 of its node once, a random 15 to 19 whole seconds after the node
// becomes active, and then stays quiet for the rest of the scene.
#include "platform/core/reflection.hpp"

namespace yearling {

class AgainActiveScript final : public BehaviourOf<AgainActiveScript> {
public:
    static constexpr const char* type_name = "AgainActiveScript";
    static void describe(TypeBuilder<AgainActiveScript>& type);

    static constexpr int kMinPause = 15; // seconds, inclusive
    static constexpr int kMaxPause = 20; // exclusive

    void Active(); // child 0 shown; this behaviour disabled so that it schedules nothing more

protected:
    void on_enable() override;
};

} // namespace yearling
