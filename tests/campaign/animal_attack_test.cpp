// An enemy animal's fight: it turns on the horse within range while the level is played and it lives,
// lands an attack every interval, and calms down out of range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/animal_attack.hpp"
#include "campaign/enemy_scene.hpp"
#include "platform/controls/steering.hpp"

namespace yearling::testing {
namespace {

class AnimalAttackTest : public EnemyTest {
protected:
    // A bear standing still `distance` units in front of the horse, with its fight set up.
    AnimalAttack& bear_at(float distance) {
        play({{Kind::Bear}, {Kind::Sheep}});
        const glm::vec3 horse = node("/Player").position();
        animal(0).set_position(horse + glm::vec3(distance, 0.0f, 0.0f));
        AnimalAttack& fight = animal(0).add_component<AnimalAttack>();
        fight.kind = "Bear";
        return fight;
    }
};

struct FightCase {
    const char* name;
    float distance;
    bool played;
    bool dead;
    bool fights;
    int attacks_in_3_1_s; // each takes 5 health
};

TEST_F(AnimalAttackTest, FightsTheHorseInRangeWhileItLivesAndTheLevelIsPlayed) {
    const FightCase cases[] = {
        {"InRange", 4.0f, true, false, true, 2},     {"OnTheEdge", 5.0f, true, false, true, 2},
        {"OutOfRange", 5.5f, true, false, false, 0}, {"LevelNotPlayed", 2.0f, false, false, false, 0},
        {"Dead", 2.0f, true, true, false, 0},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        bear_at(c.distance);
        handler().isGameStart = c.played;
        if (c.dead)
            while (enemy(0).alive())
                hit(0);
        handler().AttackingAnimal.clear();
        const float before = handler().currenthealth;
        const int angry_before = plays_of("angry");
        seconds(3.1);
        EXPECT_EQ(animator(0).get_bool("Fighting"), c.fights);
        EXPECT_EQ(animator(0).get_bool("Attack"), c.fights);
        EXPECT_EQ(handler().AttackingAnimal, c.fights ? "Bear" : "");
        EXPECT_EQ(plays_of("angry") - angry_before, c.fights ? 1 : 0);
        EXPECT_FLOAT_EQ(before - handler().currenthealth, 5.0f * static_cast<float>(c.attacks_in_3_1_s));
        if (c.fights) {
            // The horse stands along -X from the bear: a heading of 270 degrees.
            EXPECT_NEAR(heading_degrees(animal(0).rotation()), 270.0f, 0.01f);
        }
    }
}

TEST_F(AnimalAttackTest, CalmsDownWhenTheHorseLeavesAndStartsAnewWhenItComesBack) {
    bear_at(3.0f);
    seconds(1.0);
    ASSERT_TRUE(animator(0).get_bool("Fighting"));
    Node& horse = node("/Player");
    const glm::vec3 near = horse.position();
    horse.set_position(near + glm::vec3(-20.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_FALSE(animator(0).get_bool("Fighting"));
    EXPECT_FALSE(animator(0).get_bool("Attack"));
    const float health = handler().currenthealth;
    horse.set_position(near);
    seconds(1.4); // the interval counts from the new fight, not from the old one
    EXPECT_FLOAT_EQ(handler().currenthealth, health);
    seconds(0.2);
    EXPECT_FLOAT_EQ(handler().currenthealth, health - 5.0f);
    EXPECT_EQ(plays_of("angry"), 2);
}

TEST_F(AnimalAttackTest, ANonPositiveIntervalIsRefused) {
    AnimalAttack& fight = bear_at(3.0f);
    const FieldInfo* interval = type_of<AnimalAttack>().find_field("attackInterval");
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_THROW(interval->set(fight, bad), ValueError) << bad;
    interval->set(fight, 0.5);
    EXPECT_FLOAT_EQ(fight.attack_interval(), 0.5f);
}

} // namespace
} // namespace yearling::testing
