// Feeding through the pointer, as a player does it: a press on a food button brings up a copy of that food
// under the pointer, a drag takes it to the mouth, where the foal eats it; a release takes the copy away.
#include <algorithm>
#include <string>

#include "feeding_scene.hpp"

namespace yearling::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

using Feeding = FeedingTest;

TEST_F(Feeding, APressMakesACopyOnlyOfAFoodThatIsOwnedAndTheTemplateStaysWhereItIs) {
    for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
        for (int owned : {0, 1}) {
            store = MemoryProfileStore{};
            store.set_int("firstTimeFood", 1); // no free apple
            store.set_int(kFoodNames[i], owned);
            open_feeding();
            Node& original = food_template(kFoodNames[i]);
            const glm::vec3 was = original.position();
            const std::string what = std::string(kFoodNames[i]) + " x" + std::to_string(owned);

            pointer(button_at(i), true);
            ASSERT_EQ(copy() != nullptr, owned == 1) << what;
            EXPECT_EQ(copies_of(kFoodNames[i]), owned) << what;
            EXPECT_FALSE(original.active_self()) << what;
            EXPECT_EQ(original.position(), was) << what;
            if (owned == 1) {
                EXPECT_TRUE(copy()->active_in_hierarchy()) << what;
                EXPECT_EQ(copy()->child(0)->tag(), kFoodNames[i]) << what;
                // It came up under the pointer, in the plane food is held in.
                const glm::vec3 at = copy()->position();
                EXPECT_NEAR(glm::distance(at, held_at(button_at(i))), 0.0f, 1e-4f) << what;
            }
            pointer(button_at(i), false);
        }
    }
}

TEST_F(Feeding, ReleasingBeforeTheMouthTakesTheCopyAwayAndUsesNothing) {
    store.set_int("Cash", 0);
    open_feeding();
    press_and_move(0, {500, 500}, 10);
    ASSERT_NE(copy(), nullptr);
    EXPECT_NEAR(glm::distance(copy()->position(), held_at({500, 500})), 0.0f, 1e-4f) << "it followed";
    log.take_unread();
    pointer({500, 500}, false);
    EXPECT_EQ(copies_of("Apple"), 0);
    EXPECT_EQ(copy(), nullptr);
    EXPECT_THAT(log.take_unread(), Contains("heloo....aoun"));
    EXPECT_EQ(store.get_int("Apple", -1), 1);
    EXPECT_EQ(store.get_int("firstTimeFood", -1), -1);
    EXPECT_FLOAT_EQ(fill("/CareBar"), 1.0f);
    EXPECT_FALSE(foal().get_bool("Food"));
    pointer({500, 500}, false); // a release with no copy does nothing
    EXPECT_THAT(log.take_unread(), Not(Contains("heloo....aoun")));
}

TEST_F(Feeding, DraggingTheAppleOntoTheMouthFeedsTheFoalWhichChewsForASecond) {
    store.set_float("HealthAmount", 0.0f);
    store.set_int("ABtn", 1);
    store.set_int("Apple", 3);
    open_feeding();
    log.take_unread();
    bite(0);
    Node* eaten = copy();
    ASSERT_NE(eaten, nullptr);
    EXPECT_FALSE(eaten->active_self()) << "eaten: only hidden until the release";
    EXPECT_FLOAT_EQ(fill("/CareBar"), 0.25f);
    EXPECT_EQ(store.get_int("ABtn", -1), 0);
    for (const char* mission : {"/jumpBtn", "/angryByn", "/familyBtn"})
        EXPECT_FALSE(shown(mission)) << mission;
    EXPECT_EQ(store.get_int("Apple", -1), 2);
    EXPECT_EQ(text("AppleCountText"), "2");
    EXPECT_EQ(store.get_int("firstTimeFood", -1), 1);
    EXPECT_TRUE(foal().get_bool("Food"));
    EXPECT_TRUE(playing("eat"));
    EXPECT_THAT(log.take_unread(), Contains("apple...hello"));

    // Held there, a hidden copy eats nothing more.
    pointer(kMouthOnCanvas, true, 10);
    EXPECT_EQ(store.get_int("Apple", -1), 2);
    EXPECT_FLOAT_EQ(fill("/CareBar"), 0.25f);
    pointer(kMouthOnCanvas, false);
    EXPECT_EQ(copies_of("Apple"), 0);

    frames(47); // 58 frames after the bite: still chewing
    EXPECT_TRUE(foal().get_bool("Food"));
    frames(3); // a second after it
    EXPECT_FALSE(foal().get_bool("Food"));
}

TEST_F(Feeding, EachFoodUsesUpItsOwnCountAndOnlyTheAppleCountsAsTheFirstFeeding) {
    for (std::size_t i = 0; i < kFoodNames.size(); ++i) {
        store = MemoryProfileStore{};
        store.set_float("HealthAmount", 0.5f);
        for (const char* food : kFoodNames)
            store.set_int(food, 4);
        open_feeding();
        log.take_unread();
        bite(i);
        pointer(kMouthOnCanvas, false);
        const bool apple = i == 0;
        for (const char* food : kFoodNames)
            EXPECT_EQ(store.get_int(food, -1), food == std::string(kFoodNames[i]) ? 3 : 4)
                << kFoodNames[i] << " eaten, " << food;
        EXPECT_FLOAT_EQ(fill("/CareBar"), 0.75f) << kFoodNames[i];
        EXPECT_EQ(store.get_int("firstTimeFood", -1), apple ? 1 : -1) << kFoodNames[i];
        const auto lines = log.take_unread();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "apple...hello") != lines.end(), apple)
            << kFoodNames[i];
    }
    EXPECT_EQ(text("WatermelonCountText"), "3");
}

TEST_F(Feeding, ASecondPressWhileACopyIsOutTakesTheOlderCopyAway) {
    store.set_int("Apple", 2);
    store.set_int("Orange", 1);
    open_feeding();
    call("AppleBtnClicked", {ObjectRef(&food_template("Apple"))});
    Node* first = copy();
    ASSERT_NE(first, nullptr);
    call("AppleBtnClicked", {ObjectRef(&food_template("Orange"))});
    frames(1);
    EXPECT_EQ(copies_of("Apple"), 0);
    EXPECT_EQ(copies_of("Orange"), 1);
    EXPECT_EQ(copy()->name(), "Orange");
    // A press on a food that is not owned still takes the older copy away and makes none.
    store.set_int("Banana", 0);
    call("AppleBtnClicked", {ObjectRef(&food_template("Banana"))});
    frames(1);
    EXPECT_EQ(copies_of("Orange"), 0);
    EXPECT_EQ(copy(), nullptr);
    // A press with no template, or one without a child, makes nothing and breaks nothing.
    call("AppleBtnClicked", {Value{}});
    call("AppleBtnClicked", {ObjectRef(&node("/Foal"))});
    EXPECT_EQ(copy(), nullptr);
}

TEST_F(Feeding, NoCountIsWrittenBelowNone) {
    store.set_int("Bread", 1);
    open_feeding();
    press_and_move(2, {600, 400}, 4);
    ASSERT_NE(copy(), nullptr);
    store.set_int("Bread", 0); // used up elsewhere while the copy is out
    pointer(kMouthOnCanvas, true, 2);
    EXPECT_EQ(store.get_int("Bread", -1), 0);
    EXPECT_EQ(text("BreadCountText"), "0");
}

TEST_F(Feeding, TheMouthIgnoresEverythingButFood) {
    open_feeding();
    for (const char* tag : {"Untagged", "Food", "Brush", "apple", "Cash"}) {
        Node& other = engine.create_node(std::string("Thing") + tag);
        Node& piece = engine.create_node("Piece", &other);
        piece.set_tag(tag);
        piece.add_component<BoxCollider>();
        frames(1);
        ASSERT_TRUE(physics.begin_contact(mouth(), piece)) << tag;
        frames(1);
        EXPECT_TRUE(other.active_self()) << tag;
        EXPECT_FLOAT_EQ(fill("/CareBar"), 1.0f) << tag;
        EXPECT_FALSE(foal().get_bool("Food")) << tag;
    }
    EXPECT_EQ(store.get_int("Apple", -1), 1);
}

TEST_F(Feeding, TwoBitesWithinASecondEachEndTheirOwnChewing) {
    store.set_float("HealthAmount", 0.25f);
    store.set_int("Apple", 2);
    open_feeding();
    bite(0); // frame B
    pointer(kMouthOnCanvas, false);
    frames(29);
    bite(0); // B + 38
    EXPECT_FLOAT_EQ(store.get_float("HealthAmount", -1.0f), 0.75f);
    EXPECT_TRUE(foal().get_bool("Food"));
    frames(20); // B + 58
    EXPECT_TRUE(foal().get_bool("Food"));
    // The first bite's second ends while the second's is still running: it sets Food back all the same.
    frames(3); // B + 61
    EXPECT_FALSE(foal().get_bool("Food"));
}

} // namespace
} // namespace yearling::testing
