// The level controller's stats during a run: health and damage, stamina, experience, currency and kills.
#include "campaign/gameplay_scene.hpp"

namespace yearling::testing {
namespace {

// Starts levels through the shared scene and reads the end of a run from the dialogs: a failure or
// completion counts only once its dialog is shown.
class GameplayStats : public GameplayTest {
protected:
    bool failed() { return shown("/Canvas/FailDialog"); }
    bool completed() { return shown("/Canvas/CompleteDialog"); }
};

// The maximum is the health stored when the level starts. At 140 a gain is lost; after the hit,
// 140 - 52.5 + 20 = 107.5 fits, and the text keeps the half.
TEST_F(GameplayStats, HealthNeverRisesAboveTheRunsMaximum) {
    write(profile(), keys::HealthGameplay, 140.0f);
    start_level(6);
    EXPECT_EQ(text_of("/Canvas/HealthText"), "140 / 140");
    handler().AddHealth(20.0f);
    EXPECT_EQ(handler().currenthealth, 140.0f);
    handler().DamageCall(52.5f);
    handler().AddHealth(20.0f);
    EXPECT_EQ(text_of("/Canvas/HealthText"), "107.5 / 140");
    EXPECT_FLOAT_EQ(fill_of("/Canvas/HealthBar"), 107.5f / 140.0f);
}

TEST_F(GameplayStats, AHitFailsBelowTwoOrWhenTwoOrLessRemains) {
    struct Case {
        float health;
        float hit;
        float left; // health afterwards
        bool fails;
    };
    // Health is tested twice, with different limits: before the hit, 2 or less fails and nothing
    // is subtracted; after it, only less than 2 fails. So 7 - 5 = 2 survives, but the next hit
    // ends the run.
    const Case cases[] = {
        {7.0f, 5.0f, 2.0f, false},                               // leaves exactly 2
        {2.0f, 5.0f, 2.0f, true},                                // at 2: fails at once, health unchanged
        {1.5f, 0.5f, 1.5f, true},      {7.0f, 5.5f, 1.5f, true}, // below 2 after the hit
        {100.0f, 10.0f, 90.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        write(profile(), keys::HealthGameplay, 100.0f);
        start_level(6);
        // Set directly, so the maximum stays at 100 and only the current value varies.
        handler().currenthealth = c.health;
        handler().DamageCall(c.hit);
        EXPECT_EQ(handler().currenthealth, c.left);
        EXPECT_EQ(failed(), c.fails);
    }
}

TEST_F(GameplayStats, AHitFlashesTheEffectAndPlaysTheAttackersSound) {
    struct Case {
        const char* animal;
        const char* sound; // nullptr: none plays
    };
    const Case cases[] = {{"Bear", "/Sounds/BearAttackSound"},
                          {"Deer", "/Sounds/DeerAttackSound"},
                          {"Fox", "/Sounds/FoxAttackSound"},
                          {"Pig", "/Sounds/PigAttackSound"},
                          {"Moose", nullptr},
                          {"", nullptr}};
    // Every sound is checked for every animal, so a wrong or additional one fails too.
    const char* attack_sounds[] = {"/Sounds/BearAttackSound", "/Sounds/DeerAttackSound",
                                   "/Sounds/FoxAttackSound", "/Sounds/PigAttackSound"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animal);
        start_level(7);
        // Must be set before DamageCall, which picks the sound by this name. An unknown or empty
        // name still flashes the effect.
        handler().AttackingAnimal = c.animal;
        handler().DamageCall(5.0f);
        EXPECT_TRUE(shown("/Canvas/DamageEffect"));
        // The null check comes first because comparing a string with a null pointer is undefined.
        for (const char* path : attack_sounds)
            EXPECT_EQ(node(path).get_component<AudioSource>()->is_playing(),
                      c.sound && std::string(path) == c.sound)
                << path;
        frames(17); // 0.28 s
        EXPECT_TRUE(shown("/Canvas/DamageEffect"));
        // Now 19 frames, about 0.32 s: together with the check at 17 frames this pins the flash to
        // roughly 0.3 s.
        frames(2);
        EXPECT_FALSE(shown("/Canvas/DamageEffect"));
    }
}

TEST_F(GameplayStats, StaminaStopsAtOneHundred) {
    start_level(3);
    handler().AddStamina(30.0f);
    EXPECT_EQ(text_of("/Canvas/StaminaText"), "30 / 100");
    EXPECT_FLOAT_EQ(fill_of("/Canvas/StaminaBar"), 0.3f);
    // 30 + 80 would be 110; the excess is dropped.
    handler().AddStamina(80.0f);
    EXPECT_EQ(text_of("/Canvas/StaminaText"), "100 / 100");
    EXPECT_EQ(fill_of("/Canvas/StaminaBar"), 1.0f);
}

// A gain is added only while the stored total is below 1000: 990 + 50 gives 1040 without a
// level-up. The next gain finds the threshold passed, raises the player level and resets the total
// to 0, so both the 40 above it and the gain of 30 are lost.
TEST_F(GameplayStats, ExperienceStandsAboveTheThresholdUntilTheNextGain) {
    write(profile(), keys::Experience, 990.0f);
    write(profile(), keys::PlayerLevel, 4);
    start_level(6);
    handler().AddExperience(50.0f);
    EXPECT_EQ(read(profile(), keys::Experience), 1040.0f);
    EXPECT_EQ(read(profile(), keys::PlayerLevel), 4);
    EXPECT_EQ(text_of("/Canvas/ExpereienceText"), "1040 / 1000");
    EXPECT_EQ(fill_of("/Canvas/ExpereinceBar"), 1.0f);
    handler().AddExperience(30.0f); // the level-up takes this gain's place
    EXPECT_EQ(read(profile(), keys::Experience), 0.0f);
    EXPECT_EQ(read(profile(), keys::PlayerLevel), 5);
    EXPECT_EQ(text_of("/Canvas/ExpereienceText"), "0 / 1000");
    handler().AddExperience(30.0f);
    EXPECT_EQ(read(profile(), keys::Experience), 30.0f);
}

TEST_F(GameplayStats, CoinsAndDiamondsAreWrittenAtOnce) {
    write(profile(), keys::Cash, 100);
    // Seven below the largest int, so adding 20 would overflow without a limit.
    write(profile(), keys::Diamond, 2147483640);
    start_level(6);
    write(profile(), keys::Cash, 150); // changed meanwhile: the stored value is the base
    handler().AddCash(25);
    handler().AddDiamond(20);
    EXPECT_EQ(read(profile(), keys::Cash), 175);
    EXPECT_EQ(text_of("/Canvas/CashText"), "175");
    EXPECT_EQ(read(profile(), keys::Diamond), 2147483647); // held at the stored range
    EXPECT_EQ(text_of("/Canvas/DiamondText"), "2147483647");
}

TEST_F(GameplayStats, TheKillTargetMetExactlyCompletesTheLevelThreeSecondsLater) {
    // Set before start_level, which builds the level with this count; the index is the level minus
    // one.
    targets[5] = 0; // level 6: nothing to kill
    start_level(6);
    EXPECT_EQ(text_of("/Canvas/TargetCount"), "0 / 0");
    frames(2 * 60 + 59); // 3 s after the start-up call, less a frame
    EXPECT_FALSE(completed());
    frames(2);
    EXPECT_TRUE(completed());

    start_level(7); // three targets
    // The count goes from 2 to 4 and never equals 3. Completion needs equality, so a count that
    // jumps over the target leaves the level open.
    handler().UpdateKillCount(2);
    handler().UpdateKillCount(2); // past the target: no completion
    EXPECT_EQ(text_of("/Canvas/TargetCount"), "4 / 3");
    frames(4 * 60);
    EXPECT_FALSE(completed());

    start_level(9);
    for (int kill = 0; kill < 3; ++kill)
        handler().UpdateKillCount(1);
    EXPECT_EQ(text_of("/Canvas/TargetCount"), "3 / 3");
    // Counted from the third kill, just past the three-second delay.
    frames(3 * 60 + 1);
    EXPECT_TRUE(completed());
}

// Both ways of meeting the target are tried: a count of 0, met at the start, and 3, met by single
// kills. Either completes other levels after three seconds, so five seconds without the dialog
// show that these two ignore it.
TEST_F(GameplayStats, LevelsTwoAndFourNeverCompleteFromKills) {
    for (const int level : {2, 4}) {
        for (const int count : {0, 3}) {
            targets[static_cast<std::size_t>(level - 1)] = count;
            start_level(level);
            for (int kill = 0; kill < count; ++kill)
                handler().UpdateKillCount(1);
            frames(5 * 60);
            EXPECT_FALSE(completed()) << "level " << level << " with " << count << " targets";
        }
    }
}

} // namespace
} // namespace yearling::testing
