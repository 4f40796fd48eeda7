/*
 * Checks a key-value store whose entries each hold an integer, a float or a text. Values go in
 * through the typed setters and are read back through the typed getters, through find, which gives
 * a pointer to the stored variant, and through all, which gives the whole content as a map. A
 * getter returns its fallback unless the key holds exactly its type, and a later write replaces
 * both value and type. Each case builds a new store, so no entry carries over from one to the
 * next.
 */
#include "platform/services/profile_store.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

namespace yearling {
namespace {

// The three fallbacks differ from every value the case tables store, so a fallback can't be
// mistaken for a stored value.
constexpr std::int32_t kIntFallback = -1;
constexpr float kFloatFallback = 0.5f;
constexpr const char* kTextFallback = "none";

// Calls the setter that matches the type held in the variant, so a table row can hold any of them.
// The branches not taken are discarded at compile time; with a plain if, set_text would also have
// to compile for a number. The last branch takes whatever is neither integer nor float.
void store(ProfileStore& profile, std::string_view key, const StoredValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                profile.set_int(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                profile.set_float(key, v);
            } else {
                profile.set_text(key, v);
            }
        },
        value);
}

TEST(MemoryProfileStore, ReadsOnlyTheTypeThatWasStored) {
    struct Case {
        const char* what;
        StoredValue stored;
        std::int32_t as_int;
        float as_float;
        std::string as_text;
    };
    // Each row expects a real value from one getter and the fallback from the other two. Zero and
    // empty text count as stored values, and nothing is converted: 3.0 does not read as the
    // integer 3, nor "42" as 42.
    const Case cases[] = {
        {"int", std::int32_t{7}, 7, kFloatFallback, kTextFallback},
        {"zero int is still an int", std::int32_t{0}, 0, kFloatFallback, kTextFallback},
        {"float", 2.5f, kIntFallback, 2.5f, kTextFallback},
        {"whole float is not an int", 3.0f, kIntFallback, 3.0f, kTextFallback},
        {"text", std::string("hay"), kIntFallback, kFloatFallback, "hay"},
        {"digits as text are not parsed", std::string("42"), kIntFallback, kFloatFallback, "42"},
        {"empty text is still text", std::string(), kIntFallback, kFloatFallback, ""},
    };
    for (const Case& c : cases) {
        MemoryProfileStore profile;
        store(profile, "key", c.stored);
        EXPECT_EQ(profile.get_int("key", kIntFallback), c.as_int) << c.what;
        EXPECT_EQ(profile.get_float("key", kFloatFallback), c.as_float) << c.what;
        EXPECT_EQ(profile.get_text("key", kTextFallback), c.as_text) << c.what;
        // Must stop the test on null, because the next line dereferences the pointer.
        ASSERT_NE(profile.find("key"), nullptr) << c.what;
        // Variants are equal only when they hold the same type as well as the same value.
        EXPECT_EQ(*profile.find("key"), c.stored) << c.what;
    }
}

TEST(MemoryProfileStore, MissingKeysGiveTheFallback) {
    MemoryProfileStore profile;
    profile.set_int("speed", 3);
    // Near misses of "speed": empty, one letter short, one too long, and different in case. Lookup
    // needs the whole key to match exactly.
    for (const char* key : {"", "spee", "speed2", "Speed"}) {
        EXPECT_EQ(profile.get_int(key, kIntFallback), kIntFallback) << key;
        EXPECT_EQ(profile.get_float(key, kFloatFallback), kFloatFallback) << key;
        EXPECT_EQ(profile.get_text(key, kTextFallback), kTextFallback) << key;
        EXPECT_EQ(profile.find(key), nullptr) << key;
    }
}

TEST(MemoryProfileStore, WritesReplaceValueAndType) {
    struct Case {
        const char* what;
        StoredValue first;
        StoredValue second;
        std::int32_t as_int;
        float as_float;
        std::string as_text;
    };
    const Case cases[] = {
        {"int to text", std::int32_t{1}, std::string("one"), kIntFallback, kFloatFallback, "one"},
        {"text to float", std::string("one"), 1.5f, kIntFallback, 1.5f, kTextFallback},
        {"float to int", 1.5f, std::int32_t{2}, 2, kFloatFallback, kTextFallback},
        {"int to int", std::int32_t{1}, std::int32_t{9}, 9, kFloatFallback, kTextFallback},
        {"text to text", std::string("a"), std::string("b"), kIntFallback, kFloatFallback, "b"},
    };
    for (const Case& c : cases) {
        MemoryProfileStore profile;
        store(profile, "key", c.first);
        // The same key again, so this write has to displace the first one whatever its type was.
        store(profile, "key", c.second);
        EXPECT_EQ(profile.get_int("key", kIntFallback), c.as_int) << c.what;
        EXPECT_EQ(profile.get_float("key", kFloatFallback), c.as_float) << c.what;
        EXPECT_EQ(profile.get_text("key", kTextFallback), c.as_text) << c.what;
        // Comparing the whole map also shows that the first value left no second entry behind.
        const std::map<std::string, StoredValue> only = {{"key", c.second}};
        EXPECT_EQ(profile.all(), only) << c.what;
    }
}

TEST(MemoryProfileStore, KeysNeedNotEndInANul) {
    MemoryProfileStore profile;
    const std::string_view buffer = "speedster";
    // The view covers "speed", but the next character in memory is "s", not a terminator. Code
    // that read on to the terminator would store the value under "speedster".
    profile.set_float(buffer.substr(0, 5), 4.0f);
    EXPECT_EQ(profile.get_float("speed", 0.0f), 4.0f);
    EXPECT_EQ(profile.get_float(buffer.substr(0, 5), 0.0f), 4.0f);
    EXPECT_EQ(profile.find(buffer), nullptr);
    EXPECT_EQ(profile.all().count("speedster"), 0u);
}

TEST(MemoryProfileStore, AllIsASortedCopyOfEveryEntry) {
    MemoryProfileStore profile;
    profile.set_text("name", "Clover");
    profile.set_int("coins", 120);
    profile.set_float("stamina", 87.5f);
    profile.set_int("age", 2);

    const std::map<std::string, StoredValue> expected = {{"age", std::int32_t{2}},
                                                         {"coins", std::int32_t{120}},
                                                         {"name", std::string("Clover")},
                                                         {"stamina", 87.5f}};
    // Entered in the order name, coins, stamina, age; the map holds them sorted by key.
    auto copy = profile.all();
    EXPECT_EQ(copy, expected);

    // Changing and erasing in the returned map must leave the store as it was.
    copy["coins"] = std::int32_t{0};
    copy.erase("name");
    EXPECT_EQ(profile.get_int("coins", kIntFallback), 120);
    EXPECT_EQ(profile.get_text("name", kTextFallback), "Clover");
}

} // namespace
} // namespace yearling
