#pragma once
// DemoSpinner: turns its node about the vertical axis at a steady speed, until paused.
#include "platform/core/reflection.hpp"

namespace yearling {

class DemoSpinner final : public BehaviourOf<DemoSpinner> {
public:
    static constexpr const char* type_name = "DemoSpinner";
    static void describe(TypeBuilder<DemoSpinner>& type);

    float speed = 90.0f; // degrees per second of game time
    bool paused = false;

    void SetSpeed(float degrees_per_second); // also resumes a paused spinner
    void Pause();

protected:
    void update() override;
};

} // namespace yearling
