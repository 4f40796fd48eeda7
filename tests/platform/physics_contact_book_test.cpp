// The contact book on its own, without Bullet: which overlaps begin and end contacts, who hears the exits,
// and how held, quiet and rearmed contacts behave.
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/contact_book.hpp"
#include "platform/physics/pair_table.hpp"
#include "platform/physics/seen_pairs.hpp"

namespace yearling {
namespace {

// The first number is the index and the second the generation. These three differ in index only.
constexpr ObjectId kA{1, 1}, kB{2, 1}, kC{3, 1};

// What one update is given: the pairs found touching, and the wider set of pairs still seen. A
// found pair opens a contact, while a seen pair only keeps one open. Both methods return the
// object so calls can be chained; on a temporary, the result lives only until the end of the full
// expression, so pass it on at once.
struct Phase {
    std::vector<Found> found;
    SeenPairs seen;
    Phase& with(ObjectId a, ObjectId b) {
        const PairKey key = pair_key(a, b);
        found.push_back({key, {}, {}});
        seen.insert(key);
        return *this;
    }
    Phase& seen_only(ObjectId a, ObjectId b) {
        seen.insert(pair_key(a, b));
        return *this;
    }
};

// Holds the book under test and stands in for its caller: run plays one phase, and tell_both
// records that the hooks ran.
struct Book : ::testing::Test {
    ContactBook book;
    // The answer the book gets whenever it asks whether a contact's sides are still in play. It
    // matters for contacts opened through begin; those opened by overlap end when no longer seen,
    // even while this is true.
    bool sides_in_play = true;

    // Starts with an empty list, so the result holds the events of this phase alone. Returning an
    // event does not mark it as told; the test does that separately.
    std::vector<Event> run(ContactKind kind, const Phase& phase) {
        std::vector<Event> events;
        book.update(
            kind, phase.found, phase.seen, [this](const Contact&) { return sides_in_play; }, events);
        return events;
    }
    // True marks the first side of the pair, false the second.
    void tell_both(ContactKind kind, PairKey key) {
        book.mark_told(kind, key, true);
        book.mark_told(kind, key, false);
    }
};

TEST_F(Book, PairKeysAreUnorderedAndTellGenerationsApart) {
    EXPECT_EQ(pair_key(kA, kB), pair_key(kB, kA));
    // Same index, later generation: a node that reuses an index must not inherit the contacts of
    // the one before it.
    EXPECT_NE(pair_key(kA, kB), pair_key(kA, ObjectId{2, 2}));
    EXPECT_TRUE(pair_key(kA, kB).has(node_key(kB)));
    EXPECT_FALSE(pair_key(kA, kB).has(node_key(kC)));
}

TEST_F(Book, TriggersEnterOnceAndExitWhenNoLongerSeen) {
    const PairKey ab = pair_key(kA, kB);
    auto events = run(ContactKind::Trigger, Phase{}.with(kA, kB));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hook, Hook::TriggerEnter);
    EXPECT_EQ(events[0].key, ab);
    // The exit below is addressed to both sides only because both are marked here.
    tell_both(ContactKind::Trigger, ab);
    EXPECT_TRUE(run(ContactKind::Trigger, Phase{}.with(kA, kB)).empty())
        << "still overlapping: no second enter";
    EXPECT_TRUE(book.is_open(ab));
    events = run(ContactKind::Trigger, Phase{});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hook, Hook::TriggerExit);
    EXPECT_TRUE(events[0].to_first && events[0].to_second);
    EXPECT_FALSE(book.is_open(ab));
    // Nothing of the pair may remain, neither as an open contact nor as a quiet one.
    EXPECT_FALSE(book.involves(node_key(kA)));
}

TEST_F(Book, AnExitGoesOnlyToTheSidesThatHeardTheEnter) {
    const PairKey ab = pair_key(kA, kB);
    run(ContactKind::Trigger, Phase{}.with(kA, kB));
    book.mark_told(ContactKind::Trigger, ab, true); // the second side's hook never ran
    const auto events = run(ContactKind::Trigger, Phase{});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].to_first);
    EXPECT_FALSE(events[0].to_second);
}

// Unlike triggers, collisions have no exit event, so nothing needs to be marked as told.
TEST_F(Book, CollisionsEnterOnceAndEndWithoutAWord) {
    const PairKey ab = pair_key(kA, kB);
    auto events = run(ContactKind::Collision, Phase{}.with(kA, kB));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hook, Hook::CollisionEnter);
    // Kept by being seen without being found again (a mover's boxes still close).
    EXPECT_TRUE(run(ContactKind::Collision, Phase{}.seen_only(kA, kB)).empty());
    EXPECT_TRUE(book.is_open(ContactKind::Collision, ab));
    // The contact closes here although no event says so; the next line is what shows it.
    EXPECT_TRUE(run(ContactKind::Collision, Phase{}).empty());
    EXPECT_FALSE(book.is_open(ab));
    events = run(ContactKind::Collision, Phase{}.with(kA, kB));
    ASSERT_EQ(events.size(), 1u) << "a new touch is a new collision";
}

TEST_F(Book, SeenWithoutFoundBeginsNothing) {
    EXPECT_TRUE(run(ContactKind::Collision, Phase{}.seen_only(kA, kB)).empty());
    EXPECT_FALSE(book.is_open(pair_key(kA, kB)));
}

TEST_F(Book, ABegunContactHoldsWhileItsSidesAreInPlay) {
    const PairKey ab = pair_key(kA, kB);
    // Opens the contact directly, with no overlap found. Such a contact ignores whether the pair
    // is seen and ends when the callback says its sides are out of play.
    const auto begun = book.begin(ContactKind::Trigger, ab, {}, {});
    ASSERT_TRUE(begun);
    EXPECT_EQ(begun->hook, Hook::TriggerEnter);
    tell_both(ContactKind::Trigger, ab);
    // For a pair already open, begin returns an empty optional.
    EXPECT_FALSE(book.begin(ContactKind::Trigger, ab, {}, {})) << "already open: no second enter";
    EXPECT_TRUE(run(ContactKind::Trigger, Phase{}).empty()) << "held without overlapping";
    sides_in_play = false;
    const auto events = run(ContactKind::Trigger, Phase{});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hook, Hook::TriggerExit);
}

TEST_F(Book, AContactEndedWhileOverlappingStaysQuietUntilThePairParts) {
    const PairKey ab = pair_key(kA, kB);
    run(ContactKind::Trigger, Phase{}.with(kA, kB));
    tell_both(ContactKind::Trigger, ab);
    std::optional<Event> exit;
    // Returns whether a contact was open and hands the exit event back through the second
    // argument.
    ASSERT_TRUE(book.end(ab, exit));
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->hook, Hook::TriggerExit);
    EXPECT_FALSE(book.end(ab, exit)) << "not open any more";
    // The pair still overlaps, so without the quiet state this phase would open it again at once.
    EXPECT_TRUE(run(ContactKind::Trigger, Phase{}.with(kA, kB)).empty()) << "quiet while overlapping";
    // A quiet pair still counts as involving its nodes, though it is no longer open.
    EXPECT_TRUE(book.involves(node_key(kA)));
    // This empty phase is what removes the quiet state and lets the next overlap enter again.
    EXPECT_TRUE(run(ContactKind::Trigger, Phase{}).empty()) << "parted: no second exit";
    EXPECT_FALSE(book.involves(node_key(kA)));
    EXPECT_EQ(run(ContactKind::Trigger, Phase{}.with(kA, kB)).size(), 1u) << "meeting again is a new enter";
}

TEST_F(Book, ANodeLeavingDropsItsContactsAndLeavesOthers) {
    run(ContactKind::Trigger, Phase{}.with(kA, kB).with(kB, kC));
    // An update touches contacts of its own kind only: both triggers stay open although this phase
    // mentions neither.
    run(ContactKind::Collision, Phase{}.with(kA, kC));
    const auto dropped = book.drop_node(node_key(kA));
    // The contact is returned although neither side was marked as told.
    EXPECT_EQ(dropped.size(), 1u) << "the trigger contact, for its exit; the collision ends silently";
    EXPECT_FALSE(book.involves(node_key(kA)));
    EXPECT_FALSE(book.is_open(pair_key(kA, kC)));
    EXPECT_TRUE(book.is_open(pair_key(kB, kC)));
}

TEST_F(Book, ARearmTakesTheNodesTriggerContactsAndReopensThemUntold) {
    const PairKey ab = pair_key(kA, kB);
    run(ContactKind::Trigger, Phase{}.with(kA, kB).with(kB, kC));
    tell_both(ContactKind::Trigger, ab);
    // Removes the open triggers of this node from the book and returns them with their state; the
    // one between kB and kC stays.
    const auto taken = book.take_triggers(node_key(kA));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].first, ab);
    EXPECT_TRUE(taken[0].second.told_first && taken[0].second.told_second);
    EXPECT_FALSE(book.is_open(ab));
    book.reopen(ab, taken[0].second);
    const Contact* reopened = book.find_open(ContactKind::Trigger, ab);
    ASSERT_NE(reopened, nullptr);
    // Reopening clears both marks, so each side can be told of the enter again.
    EXPECT_FALSE(reopened->told_first || reopened->told_second);
    // Both pairs are already open, so the update itself reports no enter, not even for the
    // reopened one.
    EXPECT_TRUE(run(ContactKind::Trigger, Phase{}.with(kA, kB).with(kB, kC)).empty());
}

TEST_F(Book, ClearForgetsEverything) {
    run(ContactKind::Trigger, Phase{}.with(kA, kB));
    run(ContactKind::Collision, Phase{}.with(kB, kC));
    book.clear();
    EXPECT_FALSE(book.involves(node_key(kB)));
    EXPECT_EQ(run(ContactKind::Trigger, Phase{}.with(kA, kB)).size(), 1u);
}

// Thousands of pairs whose node keys differ only in their index halves, as a busy world's do, through growth
// and through phases that empty the table.
TEST(SeenPairsTable, KeepsEachPairOnceUntilCleared) {
    SeenPairs seen;
    // Pairs index i with i + 7, so different values of i always give different pairs.
    const auto key = [](std::uint32_t i) { return pair_key(ObjectId{i, 0}, ObjectId{i + 7, 0}); };
    for (int phase = 0; phase < 3; ++phase) {
        // Sizes go 5000, 40, 5000: the small phase would show entries left from the large one, and
        // the last fills the table again after clearing.
        const std::uint32_t count = phase == 1 ? 40u : 5000u;
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_TRUE(seen.insert(key(i))) << i;
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_FALSE(seen.insert(key(i))) << i;
        EXPECT_EQ(seen.size(), count);
        EXPECT_TRUE(seen.contains(key(count - 1)));
        EXPECT_FALSE(seen.contains(key(count)));
        // Index 0 is stored with 7, and 8 with 1 and 15, so both nodes are present but never as
        // one pair.
        EXPECT_FALSE(seen.contains(pair_key(ObjectId{0, 0}, ObjectId{8, 0}))); // a near miss
        seen.clear();
        EXPECT_EQ(seen.size(), 0u);
        EXPECT_FALSE(seen.contains(key(0)));
    }
}

// Random inserts and erases beside a std::map, in a key range small enough that the index's probe runs
// cross each other and wrap around its end: every row stays findable with its own value, erased ones are
// gone.
TEST(PairTableAgainstAMap, FindsWhatWasPutAndNothingElse) {
    PairTable<int> table;
    std::map<PairKey, int> expected;
    std::mt19937 random(7);
    // The second side takes five values, so 60 keys share each of them. The differing generations
    // keep a node from being paired with itself when i is below 5.
    const auto key = [](std::uint32_t i) { return pair_key(ObjectId{i, 1}, ObjectId{i % 5, 2}); };
    for (int op = 0; op < 20000; ++op) {
        const PairKey k = key(static_cast<std::uint32_t>(random() % 300));
        // About one operation in three erases, so the table fills while rows keep disappearing
        // among the others.
        if (random() % 3 == 0) {
            EXPECT_EQ(table.erase(k), expected.erase(k) == 1);
        } else {
            const bool fresh = !expected.contains(k);
            // Inserting a key already present returns false and keeps the old value, which is why
            // the map is updated only for a fresh key.
            EXPECT_EQ(table.insert(k, op), fresh);
            if (fresh) expected[k] = op;
        }
        // Checking all 300 possible keys, not just the stored ones, also catches erased rows that
        // can still be found.
        if (op % 1000 == 999) {
            ASSERT_EQ(table.size(), expected.size());
            for (std::uint32_t i = 0; i < 300; ++i) {
                const auto it = expected.find(key(i));
                const int* found = table.find(key(i));
                ASSERT_EQ(found != nullptr, it != expected.end()) << i;
                if (found) {
                    EXPECT_EQ(*found, it->second) << i;
                }
            }
        }
    }
    // The index stays at 0 throughout: each erase shortens the table and leaves the next row to
    // visit at the same place. Advancing after an erase would skip rows.
    for (std::size_t i = 0; i < table.size();) // a walk that erases as it goes, as the book's phases do
        table.erase_at(i);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(table.contains(key(1)));
}

} // namespace
} // namespace yearling
