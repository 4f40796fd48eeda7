// Enemy animals: hits to kill by kind, what a kill pays and counts, removal, wandering between waypoints,
// the attack landing, and animals set up without the references they expect.
#include <map>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "campaign/enemy_scene.hpp"
#include "platform/core/log.hpp"
#include "quests/daily_quest_script.hpp"

namespace yearling::testing {
namespace {

// Every case zeroes all six counters and reads all six back, so a kill booked under another kind's
// key shows as well as one not booked at all. Sheep and Moose have no key here.
const std::vector<const IntKey*> kKindCounters = {&keys::RabbitsKilled, &keys::FoxKilled, &keys::DeerKilled,
                                                  &keys::IbexKilled,    &keys::PigKilled, &keys::BearKilled};

// One row per kind. The two nullable fields mean "expect no change anywhere": with killed null all
// six counters must stay 0, and with death null none of the four clips may play.
struct KindCase {
    Kind kind;
    const char* tag;
    int hits;             // to kill
    const IntKey* killed; // nullptr: no kind counter
    const char* death;    // the death sound's clip; nullptr: none
    bool board;           // the daily quest board hears of the kill
};

// The columns vary independently, so one cannot be derived from another: the bear has a counter
// and a death sound but the board does not hear of it, while the rabbit and the ibex are told to
// the board without a sound.
const KindCase kKinds[] = {
    {Kind::Rabbit, "Rabbits", 1, &keys::RabbitsKilled, nullptr, true},
    {Kind::Fox, "Fox", 2, &keys::FoxKilled, "fox_die", true},
    {Kind::Deer, "Deer", 2, &keys::DeerKilled, "deer_die", true},
    {Kind::Ibex, "Ibex", 2, &keys::IbexKilled, nullptr, true},
    {Kind::Sheep, "Sheep", 2, nullptr, nullptr, false},
    {Kind::Bear, "Bear", 5, &keys::BearKilled, "bear_die", false},
    {Kind::Moose, "Moose", 2, nullptr, nullptr, false},
    {Kind::Pig, "Pig", 2, &keys::PigKilled, "pig_die", true},
};

// Plays a fresh two-animal scene per kind, lands all hits but the last, checks that nothing is
// counted yet, then lands the last and checks every effect of the kill. The store outlives each
// scene, so the keys are set again at the top of the loop.
TEST_F(EnemyTest, EachKindDiesAfterItsHitsAndCountsItsOwnKill) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.tag);
        // Starting from 4 rather than 0 shows that a kill adds to the stored total. AnimalsKilled
        // is not reset here, yet it must read 5 in every round, so it has to follow the
        // HuntedAnimals total; a separate count would reach 6 in the second round.
        write(store, keys::HuntedAnimals, 4);
        for (const IntKey* key : kKindCounters)
            write(store, *key, 0);
        play({{c.kind}, {Kind::Sheep}}); // a second animal, so this kill does not end the level
        auto& board = engine.create_node("QuestBoard").add_component<DailyQuestScript>();
        // Gives the board a frame to start before DayNo is overwritten below, so that its own
        // start cannot be mistaken for news of a kill.
        frames(1);
        EXPECT_EQ(animal(0).tag(), c.tag);
        // Stops one hit short of death. A rabbit, with one hit, skips the loop; a bear goes
        // through it four times.
        for (int h = 1; h < c.hits; ++h) {
            hit(0);
            EXPECT_TRUE(enemy(0).alive()) << "hit " << h;
            // The bar shows the share of hits still to take: a fox reads 0.5 after its first hit,
            // a bear 0.8, 0.6, 0.4 and 0.2.
            EXPECT_FLOAT_EQ(enemy(0).HealthBar.get()->fill_amount(),
                            1.0f - static_cast<float>(h) / static_cast<float>(c.hits));
        }
        EXPECT_EQ(read(store, keys::HuntedAnimals), 4);
        const char* const clips[] = {"fox_die", "deer_die", "bear_die", "pig_die"};
        std::map<std::string, int> played;
        // Play counts are noted before the fatal hit and compared as differences, so sounds from
        // earlier in the run do not matter.
        for (const char* clip : clips)
            played[clip] = plays_of(clip);
        board.DayNo = -7; // the board re-reads its day from the profile when it is told
        hit(0);
        EXPECT_FALSE(enemy(0).alive());
        // DayNo keeps the -7 only if the board was not told, which is the expected result for
        // Sheep, Bear and Moose.
        EXPECT_EQ(board.DayNo != -7, c.board);
        EXPECT_FALSE(animal(0).get_component<BoxCollider>()->enabled());
        EXPECT_FLOAT_EQ(enemy(0).HealthBar.get()->fill_amount(), 0.0f);
        EXPECT_TRUE(animator(0).get_bool("Dead"));
        EXPECT_FALSE(group(0).get_component<MinimapMarker>()->isActive);
        EXPECT_EQ(read(store, keys::HuntedAnimals), 5);
        EXPECT_EQ(read(store, keys::AnimalsKilled), 5);
        // Keys are compared by address, which works because the table and the list point at the
        // same key objects. A null killed matches none of them, so all six are expected to be 0.
        for (const IntKey* key : kKindCounters)
            EXPECT_EQ(read(store, *key), key == c.killed ? 1 : 0) << key->text;
        EXPECT_EQ(handler().currentKillCount, 1);
        EXPECT_EQ(text_of("/Canvas/TargetCount"), "1 / 2");
        // The null test has to come first, since building a std::string from a null pointer is
        // undefined.
        for (const char* clip : clips)
            EXPECT_EQ(plays_of(clip) - played[clip], c.death && std::string(c.death) == clip ? 1 : 0) << clip;
        hit(0); // its collider is off: only a stray queued contact could come, and it pays nothing
        EXPECT_EQ(read(store, keys::HuntedAnimals), 5);
        EXPECT_EQ(handler().currentKillCount, 1);
    }
}

// by is the tag or name handed to hit() as the striker, and contacts is how many such hits the
// kill is expected to take.
struct RewardCase {
    const char* name;
    Kind kind;
    const char* by;
    int contacts;
};

// The gains are the same whatever the kind or striker: 20 health, 5 stamina, 50 experience, 50
// cash and 2 diamonds. The bear falls to a single SkillCollider contact, although it takes five
// ordinary hits.
TEST_F(EnemyTest, EveryKillPaysTheSameRewards) {
    const RewardCase cases[] = {
        {"SkillKillsABearAtOnce", Kind::Bear, "SkillCollider", 1},
        {"RabbitByReach", Kind::Rabbit, "Player", 1},
        {"FoxByReach", Kind::Fox, "Player", 2},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored amounts are rewritten per case because the previous case's rewards are still
        // in the store.
        write(store, keys::Cash, 100);
        write(store, keys::Diamond, 7);
        write(store, keys::Experience, 10.0f);
        play({{c.kind}, {Kind::Sheep}});
        // Health and stamina live on the scene's controller, so they can be set only after play()
        // has built it. Starting at 50 of 100 leaves room for the full 20; nearer the top the cap
        // would hide part of the reward.
        handler().currenthealth = 50.0f;
        handler().stamina = 10.0f;
        for (int i = 0; i < c.contacts; ++i)
            hit(0, c.by);
        EXPECT_FALSE(enemy(0).alive());
        EXPECT_FLOAT_EQ(handler().currenthealth, 70.0f);
        EXPECT_FLOAT_EQ(handler().stamina, 15.0f);
        EXPECT_FLOAT_EQ(read(store, keys::Experience), 60.0f);
        EXPECT_EQ(read(store, keys::Cash), 150);
        EXPECT_EQ(read(store, keys::Diamond), 9);
        EXPECT_EQ(text_of("/Canvas/CashText"), "150");
        EXPECT_EQ(text_of("/Canvas/DiamondText"), "9");
        EXPECT_EQ(text_of("/Canvas/HealthText"), "70 / 100");
    }
}

// Kills the same three animals in three different orders and expects identical totals: 3 x 50
// cash, 3 x 2 diamonds and 3 x 50 experience. The moose has no kind counter, so it shows only in
// the general ones.
TEST_F(EnemyTest, KillsAddUpInAnyOrderAndTheLastCompletesTheLevelThreeSecondsOn) {
    const std::vector<std::vector<std::size_t>> orders = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        // Without this reset the second order would start from the first one's totals.
        for (const IntKey* key : {&keys::HuntedAnimals, &keys::AnimalsKilled, &keys::BearKilled,
                                  &keys::PigKilled, &keys::Cash, &keys::Diamond})
            write(store, *key, 0);
        write(store, keys::Experience, 0.0f);
        play({{Kind::Bear}, {Kind::Moose}, {Kind::Pig}});
        // Hits until dead instead of repeating the hit counts, which the test of each kind already
        // pins down.
        for (std::size_t i : order)
            while (enemy(i).alive())
                hit(i);
        EXPECT_EQ(read(store, keys::HuntedAnimals), 3);
        EXPECT_EQ(read(store, keys::AnimalsKilled), 3);
        EXPECT_EQ(read(store, keys::BearKilled), 1);
        EXPECT_EQ(read(store, keys::PigKilled), 1);
        EXPECT_EQ(read(store, keys::Cash), 150);
        EXPECT_EQ(read(store, keys::Diamond), 6);
        EXPECT_FLOAT_EQ(read(store, keys::Experience), 150.0f);
        EXPECT_EQ(text_of("/Canvas/TargetCount"), "3 / 3");
        // 2.9 s and then 0.2 s more put the two checks on either side of the three-second mark.
        seconds(2.9);
        EXPECT_FALSE(shown("/Canvas/CompleteDialog"));
        seconds(0.2);
        EXPECT_TRUE(shown("/Canvas/CompleteDialog"));
    }
}

// The sheep stays alive so that the level goes on, and at the end it shows that only the dead
// animal is hidden. The checks at 1.9 s and 2.1 s bracket the two-second delay.
TEST_F(EnemyTest, ADeadAnimalIsHiddenTwoSecondsLaterAndTheAngrySoundStops) {
    play({{Kind::Rabbit}, {Kind::Sheep}});
    // Started by hand before the kill, so that its silence afterwards must come from the removal.
    handler().AngrySound.get()->Play();
    hit(0);
    seconds(1.9);
    EXPECT_TRUE(animal(0).active_self());
    EXPECT_TRUE(playing("angry"));
    seconds(0.2);
    EXPECT_FALSE(animal(0).active_self());
    EXPECT_FALSE(playing("angry"));
    EXPECT_TRUE(animal(1).active_self());
}

// Three rounds of hiding and showing would pile up subscriptions to Move if enabling added one
// without disabling dropping it. A frame would then move the bear several steps instead of one.
TEST_F(EnemyTest, EnablingAgainStartsAfreshAndNeverWalksTwiceAFrame) {
    play({{Kind::Bear, {0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f, 50.0f}}}, {Kind::Sheep}});
    hit(0);
    hit(0);
    for (int round = 0; round < 3; ++round) {
        animal(0).set_active(false);
        frames(2);
        animal(0).set_active(true);
    }
    // Two of the bear's five hits had been taken, so a full value here means enabling reset the
    // health and the bar with it.
    EXPECT_FLOAT_EQ(enemy(0).health, 100.0f);
    EXPECT_FLOAT_EQ(enemy(0).HealthBar.get()->fill_amount(), 1.0f);
    const float z = animal(0).position().z;
    frames(1);
    // One step is 0.7 / 60, about 0.0117; a doubled subscription would give about 0.0233, far
    // outside the tolerance.
    EXPECT_NEAR(animal(0).position().z - z, 0.7f / 60.0f, 1e-5f);
    animal(0).set_active(false);
    // Raised directly while the animal is inactive: a subscription that outlived the disabling
    // would still move it.
    GameplayHandlerScript::Move.raise();
    EXPECT_NEAR(animal(0).position().z - z, 0.7f / 60.0f, 1e-5f) << "an animal away still walked";
}

struct WanderCase {
    const char* name;
    std::vector<glm::vec3> points;
    int first_point; // where it is sent first
    int frames;
    glm::vec3 expected;
    std::optional<int> point_after; // the waypoint it then walks to
};

// Each case puts the deer at the origin, sends it to a chosen waypoint and runs a number of
// frames. The near point is 0.005 away, less than a step of about 0.0117, so it must be landed on
// and not overshot. The single waypoint is about 1.41 away, and 300 frames would cover 3.5, so
// most of that run tests that it stays put.
TEST_F(EnemyTest, WandersBetweenItsWaypoints) {
    const float step = 0.7f / 60.0f;
    const WanderCase cases[] = {
        {"OneStepAt0.7PerSecond", {{10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}}, 0, 1, {step, 0.0f, 0.0f}, 0},
        {"LandsExactlyOnANearPoint", {{0.004f, 0.0f, 0.003f}}, 0, 1, {0.004f, 0.0f, 0.003f}, 0},
        {"ASingleWaypointIsReachedAndKept", {{1.0f, 0.0f, 1.0f}}, 0, 300, {1.0f, 0.0f, 1.0f}, 0},
        // Within 3 units it picks again each frame until it draws the far point, then heads there.
        {"PicksAnotherPointWhenNear", {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 40.0f}}, 0, 60, {}, 1},
        {"NoWaypointsStandsStill", {}, 0, 60, {0.0f, 0.0f, 0.0f}, std::nullopt},
    };
    for (const WanderCase& c : cases) {
        SCOPED_TRACE(c.name);
        play({{Kind::Deer, {0.0f, 0.0f, 0.0f}, c.points}, {Kind::Sheep}});
        // Where play start left it after its first steps: back to the origin, sent to the case's point.
        animal(0).set_position(glm::vec3(0.0f));
        // Written by name through the type's field table, which takes integers as 64-bit values.
        type_of<EnemyScript>().find_field("currentPoint")->set(enemy(0), std::int64_t{c.first_point});
        frames(c.frames);
        // The frame on which the far point is drawn is random, so no exact position can be
        // expected and the case's expected value is unused. A deer still bound for the first point
        // would be at most 2 away, so a distance above 3 proves the change.
        if (c.name == std::string("PicksAnotherPointWhenNear")) {
            EXPECT_GT(enemy(0).distance_to_point(), 3.0f);
        } else {
            EXPECT_NEAR(glm::distance(animal(0).position(), c.expected), 0.0f, 1e-6f);
        }
        if (c.point_after) {
            EXPECT_EQ(enemy(0).current_point(), *c.point_after);
        }
        EXPECT_EQ(animator(0).get_bool("Moving"), !c.points.empty());
        for (const auto& point : enemy(0).Points)
            EXPECT_FALSE(point.get()->get_component<MeshRenderer>()->enabled);
        if (!c.points.empty() && c.frames == 1) {
            // Forward is local +z, so this is the direction the animal faces.
            const glm::vec3 ahead = animal(0).rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
            const glm::vec3 to = c.points[0] - animal(0).position();
            // The case that lands on its point leaves a zero vector, which cannot be normalized.
            if (glm::length(to) > 1e-3f) {
                // A dot product above 0.999 allows an error of about 2.5 degrees.
                EXPECT_GT(glm::dot(ahead, glm::normalize(to)), 0.999f);
            }
        }
    }
}

// Runs the same attack with the level on and off. While it is played the attack costs 5 health and
// the Attack flag stays up; otherwise health is untouched and Damage() lowers the flag.
TEST_F(EnemyTest, AnAttackLandsOnlyWhileTheLevelIsPlayed) {
    for (const bool played : {true, false}) {
        SCOPED_TRACE(played);
        play({{Kind::Pig}, {Kind::Sheep}});
        handler().isGameStart = played;
        animator(0).SetBool("Attack", true);
        const float before = handler().currenthealth;
        enemy(0).Damage();
        EXPECT_FLOAT_EQ(handler().currenthealth, played ? before - 5.0f : before);
        EXPECT_EQ(animator(0).get_bool("Attack"), played);
    }
}

// Sets the kind by number, as the field table does. 8 and -1 must throw ValueError, while 5 is
// accepted and becomes Bear.
TEST_F(EnemyTest, AKindOutsideTheTableIsRefused) {
    play({{Kind::Fox}, {Kind::Sheep}});
    const FieldInfo* kind = type_of<EnemyScript>().find_field("AnimalTyp");
    EXPECT_THROW(kind->set(enemy(0), std::int64_t{8}), ValueError);
    EXPECT_THROW(kind->set(enemy(0), std::int64_t{-1}), ValueError);
    kind->set(enemy(0), std::int64_t{5});
    EXPECT_EQ(enemy(0).AnimalTyp, Kind::Bear);
}

// An animal on its own: no level controller, no waypoint group, no health bar.
class LoneEnemyTest : public EngineTest {
protected:
    // The base fixture does not know the game's own script types, so they are registered before a
    // scene uses them.
    LoneEnemyTest() { register_game_types(types); }
};

// The fox must still wander, attack, take hits, die and be hidden with nothing around it. Its kill
// is counted in the store, which does not depend on the level controller.
TEST_F(LoneEnemyTest, MissingReferencesSkipWhatNeedsThemAndSayItOnce) {
    scene([](Scene& s) { s.root().create_child("Fox").add_component<EnemyScript>().AnimalTyp = Kind::Fox; });
    auto& fox = *node("/Fox").get_component<EnemyScript>();
    EXPECT_TRUE(fox.Points.empty());
    frames(5);
    fox.Damage();
    // A bare node with the Player tag is enough to count as a hit, and two contacts are what a fox
    // takes.
    Node& reach = engine.create_node("Reach");
    reach.set_tag("Player");
    engine.send_trigger_enter(node("/Fox"), reach);
    engine.send_trigger_enter(node("/Fox"), reach);
    EXPECT_FALSE(fox.alive());
    EXPECT_EQ(read(store, keys::FoxKilled), 1);
    // 126 frames are 2.1 s at 60 per second, just past the two-second removal.
    frames(126);
    EXPECT_FALSE(node("/Fox").active_self());
    int said = 0;
    // The attack, the hits and the kill all miss the controller, yet the log may mention it only
    // once.
    for (const auto& line : log.lines())
        said += line.find("no level controller") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
}

} // namespace
} // namespace yearling::testing
