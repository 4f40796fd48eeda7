/*
 * Each update turns the input or the AI target into a wanted direction, turns the node toward it
 * at a limited rate, steps the way it now faces, and lets sweep_to() say how far it really gets.
 * Height is kept as ground_y_ plus height_: on the ground ground_y_ follows the node, while in the
 * air it stays put and gravity works on height_. What the sweep met is stored in supported_ and
 * stalled_, which decide whether the next Jump() is allowed and whether the jump's run goes on.
 * The animator is told last, from the finished state.
 */
#include "platform/controls/animal_locomotion.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/controls/steering.hpp"
#include "platform/core/engine.hpp"

namespace yearling {

namespace {

// In the air, a move held to less than this share of its way ends the jump's run (a glancing slide along a
// solid keeps more).
constexpr float kStallShare = 0.3f;

} // namespace

void AnimalLocomotion::describe(TypeBuilder<AnimalLocomotion>& type) {
    type.property<int>("speedIndex", &AnimalLocomotion::speed_index, &AnimalLocomotion::SetSpeedIndex)
        .field("walkSpeed", &AnimalLocomotion::walkSpeed)
        .field("trotSpeed", &AnimalLocomotion::trotSpeed)
        .field("gallopSpeed", &AnimalLocomotion::gallopSpeed)
        .field("turnSpeed", &AnimalLocomotion::turnSpeed)
        .field("walkTurnSpeed", &AnimalLocomotion::walkTurnSpeed)
        .field("turningPace", &AnimalLocomotion::turningPace)
        .field("jumpHeight", &AnimalLocomotion::jumpHeight)
        .field("gravity", &AnimalLocomotion::gravity)
        .field("camera", &AnimalLocomotion::camera)
        .field("animator", &AnimalLocomotion::animator)
        .field("aiControl", &AnimalLocomotion::aiControl)
        .field("aiTarget", &AnimalLocomotion::aiTarget)
        .field("aiStopDistance", &AnimalLocomotion::aiStopDistance)
        .field("playerInput", &AnimalLocomotion::playerInput)
        .operation("SetSpeedIndex", &AnimalLocomotion::SetSpeedIndex)
        .operation("Jump", &AnimalLocomotion::Jump)
        .operation("SetAiTarget", &AnimalLocomotion::SetAiTarget);
}

void AnimalLocomotion::SetSpeedIndex(int index) {
    speedIndex_ = std::clamp(index, 1, 5);
}

float AnimalLocomotion::current_speed() const {
    // The index stays within 1..5, so the lookup cannot leave the table. With the default speeds
    // it reads 1.6, 2.8, 4, 6 and 8.
    const float table[] = {walkSpeed, (walkSpeed + trotSpeed) / 2.0f, trotSpeed,
                           (trotSpeed + gallopSpeed) / 2.0f, gallopSpeed};
    return table[speedIndex_ - 1];
}

void AnimalLocomotion::Jump() {
    if (!enabled() || !grounded()) return; // a held controller stores no jump for later
    // The take-off speed that gravity uses up at jumpHeight: with 20 and 1.4 it is the root of 56,
    // about 7.5 units per second.
    vertical_speed_ = std::sqrt(2.0f * gravity * jumpHeight);
    // At height 0 update() would take the ground branch and ignore the vertical speed, so the jump
    // starts a hair above it. The max keeps the height of a solid it jumps from.
    height_ = std::max(height_, 1e-4f);
    supported_ = false;
    stalled_ = false;
}

void AnimalLocomotion::SetAiTarget(Handle<Node> target) {
    aiTarget = target;
    aiControl = static_cast<bool>(target);
}

void AnimalLocomotion::awake() {
    ground_y_ = node().position().y;
    if (!animator) animator = node().get_component_in_children<Animator>();
}

glm::vec3 AnimalLocomotion::wanted_direction(float& amount) {
    amount = 0.0f;
    const glm::vec3 here = node().position();
    if (aiControl) {
        Node* target = aiTarget.get();
        if (!target) return {};
        glm::vec3 to = target->position() - here;
        // Only the distance over the ground counts, so a target high above can still be reached.
        to.y = 0.0f;
        const float distance = glm::length(to);
        // With a stop distance of 0 or more this also catches a distance of 0, before the division
        // below.
        if (distance <= aiStopDistance) return {};
        amount = 1.0f;
        return to / distance;
    }
    if (!playerInput) return {};
    glm::vec2 input = stick_;
    // The joystick wins over the keys; they are read only while it is near its centre.
    if (glm::length(input) < 0.05f) {
        const Input& keys = engine().input();
        input = {keys.axis("Horizontal"), keys.axis("Vertical")};
    }
    // Two keys held together give a length of about 1.41; capped, a diagonal is no faster than
    // straight ahead.
    amount = std::min(1.0f, glm::length(input));
    if (amount < 0.05f) {
        amount = 0.0f;
        return {};
    }
    const float heading = camera ? heading_degrees(camera.get()->rotation()) : 0.0f;
    const glm::quat yaw = rotation_for_heading(heading);
    const glm::vec3 forward = yaw * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = yaw * glm::vec3(-1.0f, 0.0f, 0.0f); // +Z forward, +X to the left seen from behind
    return glm::normalize(forward * input.y + right * input.x);
}

void AnimalLocomotion::update() {
    const float step = dt();
    float amount = 0.0f;
    const glm::vec3 direction = wanted_direction(amount);
    stick_ = {0.0f, 0.0f}; // the joystick feeds it again next frame while dragged
    const glm::vec3 position = node().position();
    glm::vec3 target = position;
    moving_ = amount > 0.0f;
    if (moving_) {
        const float speed = current_speed();
        const float rate = turn_rate_at(speed, walkSpeed, walkTurnSpeed, gallopSpeed, turnSpeed);
        const glm::quat turned = turn_toward(node().rotation(), direction, rate * step);
        node().set_rotation(turned);
        const float pace = pace_while_turning(heading_error_degrees(turned, direction), turningPace);
        // A jump that ran into a solid has lost its run: it comes down where it is.
        if (!stalled_) target += (turned * glm::vec3(0.0f, 0.0f, 1.0f)) * (speed * amount * pace * step);
    }
    // Standing on a solid also takes this branch: gravity pulls every frame, the sweep holds the
    // fall and sets supported_ again. Past the solid's edge nothing holds it, and it falls.
    if (height_ > 0.0f) {
        vertical_speed_ -= gravity * step;
        height_ = std::max(0.0f, height_ + vertical_speed_ * step);
        if (height_ == 0.0f) vertical_speed_ = 0.0f;
    } else {
        ground_y_ = position.y;
    }
    target.y = ground_y_ + height_;
    glm::vec3 reached = sweep_to(node(), target);
    supported_ = false;
    if (height_ > 0.0f && !stalled_) {
        const glm::vec2 wanted(target.x - position.x, target.z - position.z);
        const glm::vec2 made(reached.x - position.x, reached.z - position.z);
        const float along = glm::dot(wanted, wanted);
        // Measures how much of the wanted way was made. Wanting 0.1 and making 0.02 along it gives
        // 0.002, under 0.3 * 0.01 = 0.003, so the run ends; making 0.05 keeps it. A jump on the
        // spot wants nothing and cannot stall.
        stalled_ = along > 0.0f && glm::dot(made, wanted) < kStallShare * along;
    }
    if (height_ <= 0.0f) {
        reached.y = target.y; // on the ground: solids only turn it aside
    } else if (reached.y != target.y) {
        // A solid held the rise (it falls from here) or the fall (it stands on the solid).
        supported_ = reached.y > target.y;
        vertical_speed_ = 0.0f;
        // Read back from where the sweep stopped, so the next frame goes on from there and not
        // from the height it failed to reach.
        height_ = std::max(0.0f, reached.y - ground_y_);
    }
    if (grounded()) stalled_ = false;
    node().set_position(reached);
    show_gait();
}

void AnimalLocomotion::show_gait() {
    Animator* a = animator.get();
    if (!a) return;
    const auto set = [a](const char* name, bool value) {
        // An animator may lack some of the gaits; those are skipped.
        if (a->has_parameter(name)) a->SetBool(name, value);
    };
    set("Walk", moving_ && speedIndex_ <= 2);
    set("Trot", moving_ && (speedIndex_ == 3 || speedIndex_ == 4));
    set("Gallop", moving_ && speedIndex_ == 5);
    set("Jump", !grounded());
}

} // namespace yearling
