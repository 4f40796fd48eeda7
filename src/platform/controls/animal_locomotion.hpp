#pragma once
// AnimalLocomotion: moves a four-legged animal over the ground. Speed index 1 walks, 3 trots, 5 gallops
// (2 and 4 lie between). It turns sharply at a walk and wide at a gallop, and slows while it faces well away
// from where it is steered, so it can line up on something close by. Steered by the on-screen joystick or the
// keys relative to the camera, or by its AI control toward a target node; an animal the player does not ride
// (a rival) takes no player input. It moves the node as a SolidMover: static solids (non-trigger BoxColliders
// of nodes without a dynamic Rigidbody) stop it, or let it slide along them, and hear a collision enter with
// it; a jump clears what its box rises above, and a solid it lands on carries it (it can jump from there).
#include "platform/core/reflection.hpp"
#include "platform/devices/animator.hpp"
#include "platform/physics/solid_mover.hpp"

namespace yearling {

class AnimalLocomotion final : public BehaviourOf<AnimalLocomotion>, public SolidMover {
public:
    static constexpr const char* type_name = "AnimalLocomotion";
    static void describe(TypeBuilder<AnimalLocomotion>& type);

    float walkSpeed = 1.6f;
    float trotSpeed = 4.0f;
    float gallopSpeed = 8.0f;
    float turnSpeed = 180.0f;     // degrees per second at a gallop
    float walkTurnSpeed = 540.0f; // degrees per second at a walk; the gaits between blend by speed
    float turningPace = 0.1f;     // share of the pace kept while facing 90 degrees or more off the way
    float jumpHeight = 1.4f;
    float gravity = 20.0f;
    Handle<Node> camera;       // steering is relative to this node's heading; none: world axes
    Handle<Animator> animator; // none: the first animator on the node or below
    bool aiControl = false;
    Handle<Node> aiTarget;
    bool playerInput = true; // without AI control, the stick and the keys steer it; false: it stands
    float aiStopDistance = 0.5f;

    int speed_index() const { return speedIndex_; }
    void SetSpeedIndex(int index);                      // clamped to 1..5
    float current_speed() const;                        // units per second at the speed index
    void Jump();                                        // only enabled, from the ground or a solid's top
    void SetAiTarget(Handle<Node> target);              // also turns the AI control on; none turns it off
    void set_stick(glm::vec2 stick) { stick_ = stick; } // this frame's joystick input, -1..1
    bool moving() const { return moving_; }
    bool grounded() const { return height_ <= 0.0f || supported_; }

protected:
    void awake() override;
    void update() override;

private:
    glm::vec3 wanted_direction(float& amount);
    void show_gait();

    int speedIndex_ = 3;
    glm::vec2 stick_{0.0f};
    float ground_y_ = 0.0f;
    float height_ = 0.0f;
    float vertical_speed_ = 0.0f;
    bool supported_ = false; // standing on a solid above the ground
    bool stalled_ = false;   // this jump ran into a solid: no more run until it lands
    bool moving_ = false;
};

} // namespace yearling
