// Key families and tick-stamp keys.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/services/local_clock.hpp"
#include "profile/profile_keys.hpp"
#include "profile/tick_stamps.hpp"

namespace yearling {
namespace {

// Checks how profile keys are put together and read, and how times are kept as decimal tick text
// in the profile. A key carries its stored name and a fallback; read returns the fallback while
// the store has no value. The stamp tests use a fixed clock: stamp_now writes the current ticks,
// and elapsed_since gives the milliseconds since then.
TEST(ProfileKeys, FamiliesJoinTextNumberAndEnding) {
    struct Case {
        IntKey key;
        const char* text;
        std::int32_t fallback;
    };
    // The number may stand inside the name, as in Blanket3Status, or at its end, as in
    // SkillLocked2, and is not padded. skill_price passes the caller's price through as the
    // fallback.
    const Case cases[] = {{keys::bus_status(2), "Bus2Status", 0},
                          {keys::item_status("Blanket", 3), "Blanket3Status", 0},
                          {keys::item_status("Leg", 4), "Leg4Status", 0},
                          {keys::skill_locked(2), "SkillLocked2", 0},
                          {keys::skill_price(0, 250), "SkillPrice0", 250},
                          {keys::current_level_of_mode(1), "CurrentLevel1", 1},
                          {keys::current_level_of_mode(10), "CurrentLevel10", 1},
                          {keys::task_completed(5), "Task5Completed", 0},
                          {keys::food("WaterMelon"), "WaterMelon", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.text, c.text);
        EXPECT_EQ(c.key.fallback, c.fallback) << c.text;
    }
}

TEST(ProfileKeys, FreshProfileReadsEveryDefault) {
    MemoryProfileStore store;
    EXPECT_EQ(read(store, keys::Cash), 0);
    EXPECT_EQ(read(store, keys::PlayerLevel), 1);
    EXPECT_EQ(read(store, keys::Quality), 2);
    EXPECT_EQ(read(store, keys::Name), "abc");
    EXPECT_FLOAT_EQ(read(store, keys::HealthAmount), 1.0f);
    EXPECT_FLOAT_EQ(read(store, keys::TotalExperience), 1000.0f);
    EXPECT_EQ(read(store, keys::skill_price(3, 400)), 400)
        << "the scene's price applies while nothing is stored";
    write(store, keys::Cash, 250);
    // Reads by the raw name with a different fallback, which proves that the value was stored
    // under exactly "Cash".
    EXPECT_EQ(store.get_int("Cash", -1), 250);
}

TEST(TickStampKeys, StampedNowReadsAsJustElapsedAndBadOrFutureStampsAsExpired) {
    MemoryProfileStore store;
    SystemLocalClock clock;
    Log log;
    clock.fix(700'000'000'000'000'000ULL);
    EXPECT_GT(elapsed_since(store, keys::LastChestOpen, clock, log), 1e12f)
        << "absent: \"0\", far in the past";
    stamp_now(store, keys::LastChestOpen, clock);
    EXPECT_EQ(store.get_text("LastChestOpen", ""), "700000000000000000");
    clock.advance_seconds(90);
    // 90 seconds read as 90000, so the result is in milliseconds.
    EXPECT_FLOAT_EQ(elapsed_since(store, keys::LastChestOpen, clock, log), 90000.0f);
    clock.fix(699'000'000'000'000'000ULL); // set back before the stamp
    // A stamp in the future counts as long expired, so setting the clock back can't make a wait
    // longer.
    EXPECT_GT(elapsed_since(store, keys::LastChestOpen, clock, log), 1e12f);

    // Trailing letters, no digits, a sign, and 2 to the power 64, which is one more than an
    // unsigned 64-bit number can hold. Each reads as 0 and is logged.
    const char* bad[] = {"12ab", "", "-5", "18446744073709551616"};
    for (const char* text : bad) {
        write(store, keys::LastChestOpen1, text);
        EXPECT_EQ(stored_ticks(store, keys::LastChestOpen1, log), 0u) << text;
        EXPECT_TRUE(
            log.contains(std::string("tick stamp \"") + text + "\" is not a decimal number; read as 0"));
    }
}

} // namespace
} // namespace yearling
