// What the level tells its feedback: each item taken, once, with its kind and place; each hit on an animal
// with the health it left; each stat that grew, by how much. Progress is the same with or without listeners.
#include <string>
#include <vector>

#include "campaign/enemy_scene.hpp"
#include "campaign/gameplay_scene.hpp"
#include "campaign/player_handler_script.hpp"
#include "profile/game_events.hpp"

namespace yearling::testing {
namespace {

// Keeps what the level raised while it lives; made after the scene is up, it goes with the scene.
struct Heard {
    std::vector<PickedUp> pickups;
    std::vector<AnimalHit> hits;
    std::vector<StatGained> gains;
    StaticEvent<const PickedUp&>::Connection a;
    StaticEvent<const AnimalHit&>::Connection b;
    StaticEvent<const StatGained&>::Connection c;

    void listen(Engine& engine, Behaviour& owner) {
        GameEvents& events = GameEvents::of(engine);
        a = events.picked_up.subscribe(owner, [this](const PickedUp& p) { pickups.push_back(p); });
        b = events.animal_hit.subscribe(owner, [this](const AnimalHit& h) { hits.push_back(h); });
        c = events.stat_gained.subscribe(owner, [this](const StatGained& g) { gains.push_back(g); });
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const PickedUp& p : pickups)
            out.push_back(p.kind);
        return out;
    }
    float gained(const std::string& stat) const {
        float sum = 0.0f;
        for (const StatGained& g : gains)
            sum += g.stat == stat ? g.amount : 0.0f;
        return sum;
    }
};

class PickupEvents : public GameplayTest {
protected:
    void begin(int level) {
        load_level(level);
        add_player_handler();
        Node& tutorial = node("/Canvas/Tutorial");
        for (int i = 0; i < 5; ++i)
            hidden(tutorial, "Part");
        frames(2);
        handler().ObjectiveOkBtnClicked();
        heard.listen(engine, handler());
    }
    Node& item(const char* tag, glm::vec3 at, const char* name = "Item") {
        Node& made = engine.create_node(name);
        made.set_tag(tag);
        made.set_position(at);
        return made;
    }
    void enter(Node& other) { engine.send_trigger_enter(node("/Player"), other); }
    void pick() { node("/Player").get_component<PlayerHandlerScript>()->PickBtnClicked(); }

    Heard heard;
};

TEST_F(PickupEvents, ACoinOrACheckpointIsToldOnceWithItsKindAndPlace) {
    begin(7);
    const glm::vec3 at{4.0f, 1.0f, -3.0f};
    enter(item("Coin", at));
    enter(item("Checkpoint", {1.0f, 0.0f, 2.0f}));
    enter(item("Complete", {0.0f, 0.0f, 0.0f}));
    enter(item("JumpStop", {0.0f, 0.0f, 0.0f}));
    enter(item("Untagged", {0.0f, 0.0f, 0.0f}));
    ASSERT_EQ(heard.kinds(), (std::vector<std::string>{"Coin", "Checkpoint"}));
    EXPECT_EQ(heard.pickups[0].position, at);
    EXPECT_EQ(node("/Player").get_component<PlayerHandlerScript>()->coin_count(), 2) << "counted as before";
}

TEST_F(PickupEvents, PickedItemsAreToldWhenPickedNotWhenReached) {
    struct Case {
        int level;
        const char* tag;
    };
    const Case cases[] = {{4, "Ghost"}, {7, "Plant"}, {2, "power"}};
    for (const Case& c : cases) {
        begin(c.level);
        Node& thing = item(c.tag, {2.0f, 0.2f, 5.0f});
        enter(thing);
        EXPECT_TRUE(heard.pickups.empty()) << c.tag << " told before it was picked";
        pick();
        ASSERT_EQ(heard.kinds(), std::vector<std::string>{c.tag}) << c.level;
        EXPECT_EQ(heard.pickups[0].position, glm::vec3(2.0f, 0.2f, 5.0f));
        EXPECT_FALSE(thing.active_self());
        heard.pickups.clear();
    }
}

TEST_F(PickupEvents, APickWithNothingInReachTellsNothing) {
    begin(4);
    pick();
    begin(2);
    enter(item("Ghost", {0.0f, 0.0f, 0.0f})); // a ghost is no pick on level 2
    pick();
    EXPECT_TRUE(heard.pickups.empty());
}

TEST_F(PickupEvents, TutorialStepsAreToldAsTheyAreReached) {
    begin(1);
    enter(item("Tutorial", {0.0f, 0.0f, 8.0f}, "1"));
    enter(item("Tutorial", {0.0f, 0.0f, 18.0f}, "2"));
    enter(item("Tutorial", {0.0f, 0.0f, 28.0f}, "9")); // not a step
    EXPECT_EQ(heard.kinds(), (std::vector<std::string>{"Tutorial", "Tutorial"}));
    EXPECT_EQ(heard.pickups[1].position.z, 18.0f);
}

class KillEvents : public EnemyTest {
protected:
    void listen() { heard.listen(engine, handler()); }
    Heard heard;
};

TEST_F(KillEvents, EachHitIsToldWithTheHealthLeftAndADeadAnimalTellsNoMore) {
    play({{Kind::Bear}, {Kind::Fox}});
    listen();
    for (int i = 0; i < 5; ++i)
        hit(0);
    hit(0); // its collider is off: in a level no hit arrives; told here, it is not a hit either
    enemy(0).damagecall();
    ASSERT_EQ(heard.hits.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(heard.hits[i].animal, &animal(0));
        EXPECT_FLOAT_EQ(heard.hits[i].health, 80.0f - 20.0f * static_cast<float>(i));
    }
    hit(1, "SkillCollider");
    ASSERT_EQ(heard.hits.size(), 6u);
    EXPECT_EQ(heard.hits[5].animal, &animal(1));
    EXPECT_LE(heard.hits[5].health, 0.0f);
}

TEST_F(KillEvents, AKillTellsEveryRewardThatGrewByWhatItGrew) {
    play({{Kind::Rabbit}, {Kind::Rabbit}});
    listen();
    handler().DamageCall(30.0f); // 70 of 100: the reward of 20 fits
    hit(0);
    EXPECT_FLOAT_EQ(heard.gained("Health"), 20.0f);
    EXPECT_FLOAT_EQ(heard.gained("Stamina"), 5.0f);
    EXPECT_FLOAT_EQ(heard.gained("Experience"), 50.0f);
    EXPECT_FLOAT_EQ(heard.gained("Cash"), 50.0f);
    EXPECT_FLOAT_EQ(heard.gained("Diamond"), 2.0f);

    heard.gains.clear();
    handler().DamageCall(5.0f); // 85: only 15 of the next 20 fit
    hit(1);
    EXPECT_FLOAT_EQ(heard.gained("Health"), 15.0f);
}

TEST_F(KillEvents, WhatDoesNotGrowIsNotTold) {
    play({{Kind::Rabbit}});
    listen();
    handler().AddHealth(20.0f);  // already full
    handler().AddCash(-10);      // a payment, not a gain
    handler().AddStamina(-5.0f); // less
    write(profile(), keys::Experience, 1200.0f);
    handler().AddExperience(50.0f); // the level-up takes the gain's place: experience falls to 0
    EXPECT_TRUE(heard.gains.empty());
    handler().AddDiamond(3);
    ASSERT_EQ(heard.gains.size(), 1u);
    EXPECT_EQ(heard.gains[0].stat, "Diamond");
    EXPECT_FLOAT_EQ(heard.gains[0].amount, 3.0f);
}

} // namespace
} // namespace yearling::testing
