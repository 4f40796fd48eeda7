// The horse's attacks through real physics: each press (button or key F) lands one hit on every animal in
// its reach, a held key is one press, the skill trigger kills what it covers for half a second.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/enemy_scene.hpp"
#include "campaign/player_attack.hpp"
#include "platform/physics/physics_world.hpp"

namespace yearling::testing {
namespace {

// Measures the horse's attacks by the health they leave. ready() sets up a new scene with two
// bears close to the horse and a fox further off, then lets the first contact land, so each bear
// starts a test at 80. Tests then press the button or the key, run frames for the physics and the
// behaviour to respond, and compare health, pose, kill counts or the skill collider.
class PlayerAttackTest : public EnemyTest {
protected:
    PlayerAttackTest() {}

    // Two bears in the horse's reach, a fox beyond it but under the skill's wider box.
    PlayerAttack& ready() {
        play({{Kind::Bear}, {Kind::Bear}, {Kind::Fox}});
        Node& horse = node("/Player");
        node("/Player/Reach").get_component<BoxCollider>()->set_size(glm::vec3(3.0f));
        node("/Player/Skill").get_component<BoxCollider>()->set_size(glm::vec3(12.0f));
        Node& body = horse.create_child("Foal");
        body.add_component<Animator>().parameters = {"Attack"};
        const glm::vec3 at = horse.position();
        // The offsets sort the animals by box: 0.5 lies within the 3-unit reach, while 4 is
        // covered by the 12-unit skill box alone.
        animal(0).set_position(at + glm::vec3(0.5f, 0.0f, 0.0f));
        animal(1).set_position(at + glm::vec3(-0.5f, 0.0f, 0.0f));
        animal(2).set_position(at + glm::vec3(4.0f, 0.0f, 0.0f));
        PlayerAttack& attack = horse.add_component<PlayerAttack>();
        frames(2); // walking into reach is a hit already
        return attack;
    }
    void key(bool down, int frame_count) {
        engine.input().set_key(Key::Attack, down);
        frames(frame_count);
    }
    bool horse_attack_pose() { return node("/Player/Foal").get_component<Animator>()->get_bool("Attack"); }

    // Constructed after the base class, so engine exists by then, and destroyed before it.
    PhysicsWorld physics{engine};
};

struct PressCase {
    const char* name;
    std::function<void(PlayerAttack&)> act;
    float bear_health; // each bear: 80 after walking into reach, 20 less per hit
    float fox_health;
};

TEST_F(PlayerAttackTest, EachPressHitsEveryAnimalInReachOnce) {
    const PressCase cases[] = {
        {"NoPress", [](PlayerAttack&) {}, 80.0f, 100.0f},
        {"ButtonTwice",
         [this](PlayerAttack& a) {
             a.Attack();
             frames(1);
             a.Attack();
             frames(1);
         },
         40.0f, 100.0f},
        {"TwoPressesInOneFrameAreOne",
         [this](PlayerAttack& a) {
             // With no frame between them, the two calls count as one press: 80 - 20 = 60.
             a.Attack();
             a.Attack();
             frames(1);
         },
         60.0f, 100.0f},
        {"KeyHeldIsOnePress", [this](PlayerAttack&) { key(true, 20); }, 60.0f, 100.0f},
        {"KeyPressedThrice",
         [this](PlayerAttack&) {
             // Each press and release gets two frames to be noticed: 80 - 3 * 20 = 20, so the
             // bears survive.
             for (int i = 0; i < 3; ++i) {
                 key(true, 2);
                 key(false, 2);
             }
         },
         20.0f, 100.0f},
        {"KeyWhilePaused",
         [this](PlayerAttack&) {
             engine.set_time_scale(0.0f);
             key(true, 2);
             key(false, 2);
             engine.set_time_scale(1.0f);
             // A frame at normal speed would let a press kept from the pause land; the expected 80
             // means none was kept.
             frames(1);
         },
         80.0f, 100.0f},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAttack& attack = ready();
        c.act(attack);
        frames(1);
        EXPECT_FLOAT_EQ(enemy(0).health, c.bear_health);
        EXPECT_FLOAT_EQ(enemy(1).health, c.bear_health);
        EXPECT_FLOAT_EQ(enemy(2).health, c.fox_health);
        // The held-key case ends with the key down; released here, it does not carry over into the
        // next case.
        engine.input().set_key(Key::Attack, false);
        frames(1);
    }
}

TEST_F(PlayerAttackTest, TheAttackPoseLastsFourTenthsOfASecond) {
    PlayerAttack& attack = ready();
    attack.Attack();
    // The two looks, at 0.35 s and 0.45 s, fall on either side of the 0.4 s limit.
    seconds(0.35);
    EXPECT_TRUE(horse_attack_pose());
    seconds(0.1);
    EXPECT_FALSE(horse_attack_pose());
}

TEST_F(PlayerAttackTest, TheSkillKillsEverythingItCoversForHalfASecond) {
    PlayerAttack& attack = ready();
    BoxCollider& skill = *node("/Player/Skill").get_component<BoxCollider>();
    attack.SkillAttack();
    frames(1);
    // The fox stands outside the reach box, so its death must come from the skill.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(enemy(i).alive()) << i;
    EXPECT_EQ(read(store, keys::BearKilled), 2);
    EXPECT_EQ(read(store, keys::FoxKilled), 1);
    EXPECT_TRUE(skill.enabled());
    seconds(0.5);
    EXPECT_FALSE(skill.enabled());
}

} // namespace
} // namespace yearling::testing
