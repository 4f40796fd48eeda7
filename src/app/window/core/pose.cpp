/*
 * Turns an animator's bool parameters and a time into joint turns, plus a turn and shift of the
 * whole model. pose_of lays down a base from the gait, then lets each later state add to or
 * replace what is there, so the order of its blocks decides which state wins. Nothing is
 * remembered between calls: the eased eating weight comes from the caller, who can step it with
 * ease_weights.
 */
#include "app/window/core/pose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/trigonometric.hpp>

#include "app/window/core/stroke_pose.hpp"

namespace yearling {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A parameter the animator does not have counts as false.
bool on(const std::map<std::string, bool>& parameters, const char* name) {
    auto it = parameters.find(name);
    return it != parameters.end() && it->second;
}

glm::quat about_x(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}
glm::quat about_y(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}
glm::quat about_z(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

void set(Pose& pose, Joint joint, glm::quat turn) {
    pose.joints[static_cast<std::size_t>(joint)] = turn;
}

} // namespace

// The identity turn, w first, so joints that pose_of leaves alone stay at rest.
Pose::Pose() {
    joints.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Gait gait_of(const std::map<std::string, bool>& parameters) {
    // Fastest first: a horse that is told both Walk and Gallop gallops.
    struct Row {
        const char* name;
        Gait gait;
    };
    static constexpr Row kRows[] = {
        {"Gallop", {3.0f, 42.0f}}, {"Run", {3.0f, 42.0f}}, {"Trot", {2.2f, 30.0f}}, {"Walk", {1.4f, 20.0f}}};
    // The first match wins, so the rows must stay ordered from fastest to slowest.
    for (const Row& row : kRows)
        if (on(parameters, row.name)) return row.gait;
    return {};
}

PoseWeights target_weights(const std::map<std::string, bool>& parameters) {
    return {on(parameters, "Food") ? 1.0f : 0.0f};
}

PoseWeights ease_weights(PoseWeights from, PoseWeights to, float seconds) {
    // The step is linear in time: 0.1 seconds moves a weight by a third. Negative time counts as
    // none.
    const float step = std::max(0.0f, seconds) / kEaseSeconds;
    // min and max stop the weight exactly at its target, so a long frame cannot overshoot.
    auto toward = [step](float a, float b) { return a < b ? std::min(b, a + step) : std::max(b, a - step); };
    return {toward(from.eating, to.eating)};
}

Pose pose_of(const Model& model, const std::map<std::string, bool>& parameters, double seconds) {
    return pose_of(model, parameters, seconds, target_weights(parameters));
}

Pose pose_of(const Model& model, const std::map<std::string, bool>& parameters, double seconds,
             PoseWeights weights) {
    Pose pose;
    // Wrapped each hour while still a double, because a large float would be too coarse for smooth
    // sines.
    const auto t = static_cast<float>(std::fmod(seconds, 3600.0));
    const bool spins = std::any_of(model.parts.begin(), model.parts.end(),
                                   [](const ModelPart& p) { return p.joint == Joint::Spinner; });
    // Comes before the animal test so that plain props can spin; 120 degrees a second is a full
    // turn in 3 seconds.
    if (spins) {
        set(pose, Joint::Spinner, about_y(std::fmod(t * 120.0f, 360.0f)));
        pose.lift.y = 0.12f * std::sin(t * 2.0f);
    }
    if (!model.animal) return pose;

    // Returns at once, so a dead animal shows no gait, eating, attack or stroke whatever else is
    // set.
    if (on(parameters, "Dead")) {
        // On its side, legs out stiff, head flat.
        pose.body = about_z(88.0f);
        pose.lift.y = model.height * 0.14f;
        set(pose, Joint::LegFrontLeft, about_x(-12.0f));
        set(pose, Joint::LegFrontRight, about_x(-18.0f));
        set(pose, Joint::LegBackLeft, about_x(12.0f));
        set(pose, Joint::LegBackRight, about_x(18.0f));
        set(pose, Joint::Head, about_x(20.0f));
        return pose;
    }

    const Gait gait = gait_of(parameters);
    // Standing still has a pace of 0, which makes phase and swing 0 and the legs straight. Walk
    // peaks at 20 degrees a quarter cycle in, after about 0.18 seconds.
    const float phase = kTau * gait.cycles_per_second * t;
    const float swing = gait.swing_degrees * std::sin(phase);
    // Diagonal pairs move together, as in a trot; a gallop adds a rocking body.
    set(pose, Joint::LegFrontLeft, about_x(swing));
    set(pose, Joint::LegBackRight, about_x(swing));
    set(pose, Joint::LegFrontRight, about_x(-swing));
    set(pose, Joint::LegBackLeft, about_x(-swing));
    if (gait.cycles_per_second > 0.0f) {
        // The absolute value lifts the body twice per cycle, once for each diagonal pair's swing.
        pose.lift.y = model.height * 0.02f * std::abs(std::sin(phase));
        // The limit lets through the 42 degrees of Gallop and Run but not Trot's 30.
        if (gait.swing_degrees > 35.0f) pose.body = about_x(4.0f * std::sin(phase));
    }

    // Moving animals nod twice per leg cycle; standing ones sway slowly by 2 degrees.
    float head = gait.cycles_per_second > 0.0f ? 4.0f * std::sin(phase * 2.0f) : 2.0f * std::sin(t * 1.3f);
    float tail = 10.0f * std::sin(t * 1.7f);
    glm::quat head_turn{1.0f, 0.0f, 0.0f, 0.0f};
    const float eating = std::clamp(weights.eating, 0.0f, 1.0f);
    if (eating > 0.0f) {
        // Head down to the food and chewing: quick small nods with a sideways grind, eased in and out.
        const float ease = eating * eating * (3.0f - 2.0f * eating);
        // Blends from the gait's head angle to the chewing one: at ease 0 nothing changes, at 1
        // the head stays between 29 and 39 degrees down. A weight of 0.25 eases to about 0.16.
        head = head + (34.0f + 5.0f * std::sin(t * 13.0f) - head) * ease;
        head_turn = about_y(4.0f * ease * std::sin(t * 6.5f));
    }
    if (on(parameters, "isRelax")) {
        // Added to the angle so far, so a relaxed animal that is eating lowers its head further,
        // whereas the tail swing is replaced.
        head += 14.0f;
        tail = 25.0f * std::sin(t * 0.9f);
    }
    if (on(parameters, "Fighting")) {
        // Replaces the sideways grind of eating but leaves the head's downward angle alone.
        head_turn = about_y(18.0f * std::sin(t * 9.0f)); // an angry shake
        tail = 30.0f * std::sin(t * 6.0f);
    }
    // Overrides the front legs, body, lift and head; the hind legs keep their gait, and the tail
    // is untouched.
    if (on(parameters, "Attack")) {
        // Rear up on the hind legs and strike out with the front ones.
        pose.body = about_x(-28.0f);
        pose.lift.y = model.height * 0.08f;
        const float strike = 35.0f * std::sin(t * 10.0f);
        set(pose, Joint::LegFrontLeft, about_x(-50.0f + strike));
        set(pose, Joint::LegFrontRight, about_x(-50.0f - strike));
        head = -15.0f;
    }
    // Placed after Attack, so with both set the legs and body are the jump's, while the lift and
    // head angle remain the attack's.
    if (on(parameters, "Jump")) {
        set(pose, Joint::LegFrontLeft, about_x(-55.0f));
        set(pose, Joint::LegFrontRight, about_x(-55.0f));
        set(pose, Joint::LegBackLeft, about_x(40.0f));
        set(pose, Joint::LegBackRight, about_x(40.0f));
        pose.body = about_x(-8.0f);
    }
    set(pose, Joint::Head, head_turn * about_x(head));
    set(pose, Joint::Tail, about_y(tail));
    // Runs last because it works on the pose with its head and tail already set.
    if (on(parameters, "Stroke")) turn_to_stroke(pose, t);
    return pose;
}

} // namespace yearling
