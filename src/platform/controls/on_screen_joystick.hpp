#pragma once
// OnScreenJoystick: a stick widget that steers a target node (the AnimalLocomotion on it or on the nearest
// node above it that has one, else the node itself). Keeps the process-wide drag flag other behaviours read.
#include "platform/core/reflection.hpp"

namespace yearling {

class OnScreenJoystick final : public BehaviourOf<OnScreenJoystick> {
public:
    static constexpr const char* type_name = "OnScreenJoystick";
    static void describe(TypeBuilder<OnScreenJoystick>& type);

    // Set at every drag of a joystick's stick, cleared on release and when a joystick first runs.
    static inline bool drag_flag = false;

    Handle<Node> target;
    float radius = 70.0f;   // canvas units from the press point to full deflection
    float moveSpeed = 4.0f; // for a target without a locomotion controller

    void SetTarget(Handle<Node> node) { target = node; } // steer another node from now on
    glm::vec2 stick() const { return stick_; }           // -1..1, y up

protected:
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void on_pointer_down(const PointerEvent& event) override;
    void on_pointer_drag(const PointerEvent& event) override;
    void on_pointer_up(const PointerEvent& event) override;

private:
    void release();
    glm::vec2 press_{0.0f};
    glm::vec2 stick_{0.0f};
    bool held_ = false;
    bool drags_remove_trigger_ = false;
};

} // namespace yearling
