/*
 * Checks the log as a ring of limited size with a reading mark. Writing past the capacity drops
 * the oldest lines, take_unread() returns what was written since the last take and is still in the
 * ring, and lines() shows the ring without consuming anything. Echoing to stderr is a separate
 * switch.
 */
#include "platform/core/log.hpp"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yearling {
namespace {

using Lines = std::vector<std::string>;

struct RingCase {
    const char* name;
    std::size_t capacity;
    Lines written;
    Lines kept;
};

// GoogleTest finds this by its name and argument type and uses it to print a case by name instead
// of as raw bytes.
void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.name;
}

class LogRing : public testing::TestWithParam<RingCase> {};

TEST_P(LogRing, KeepsOnlyTheNewestLines) {
    const RingCase& c = GetParam();
    Log log(c.capacity);
    for (const auto& line : c.written) {
        log.write(line);
    }
    EXPECT_EQ(log.lines(), c.kept);
    // Nothing was taken yet, so every line still in the ring is unread, and nothing more.
    EXPECT_EQ(log.take_unread(), c.kept);
    // The lines within a case are distinct, so a dropped line cannot be found through an equal one
    // that was kept. With capacity 0 nothing is kept, and every lookup must fail.
    for (const auto& line : c.written) {
        const bool kept = std::find(c.kept.begin(), c.kept.end(), line) != c.kept.end();
        EXPECT_EQ(log.contains(line), kept) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Capacities, LogRing,
    testing::Values(RingCase{"under", 3, {"a", "b"}, {"a", "b"}},
                    RingCase{"exactly_full", 3, {"a", "b", "c"}, {"a", "b", "c"}},
                    RingCase{"overflow_drops_oldest", 3, {"a", "b", "c", "d", "e"}, {"c", "d", "e"}},
                    RingCase{"single_slot", 1, {"a", "b"}, {"b"}}, RingCase{"no_room", 0, {"a", "b"}, {}}),
    [](const testing::TestParamInfo<RingCase>& param) { return std::string(param.param.name); });

TEST(LogTakeUnread, ReturnsEachLineOnceAndOnlyWhileStillInTheRing) {
    struct Step {
        Lines writes;
        Lines unread;
    };
    // The steps share one log of three lines, so each depends on those before. After "g" the ring
    // holds e, f, g, but e and f were already taken, so only "g" is unread.
    const Step steps[] = {
        {{"a", "b"}, {"a", "b"}},
        {{}, {}},                                // already taken
        {{"c", "d", "e", "f"}, {"d", "e", "f"}}, // "c" fell off before it was read
        {{"g"}, {"g"}},
        {{"h", "i", "j", "k"}, {"i", "j", "k"}}, // more unread lines than the ring holds
    };
    Log log(3);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        for (const auto& line : steps[i].writes) {
            log.write(line);
        }
        EXPECT_EQ(log.take_unread(), steps[i].unread) << "step " << i;
    }
    EXPECT_EQ(log.lines(), (Lines{"i", "j", "k"}));
}

// An entry is compared as a whole: neither a prefix nor one half of an entry with a newline
// matches, and such an entry stays a single line of the log.
TEST(LogContains, MatchesWholeLinesOnlyAndKeepsInnerNewlines) {
    Log log;
    log.write("hay 12");
    log.write("two\nparts");
    EXPECT_TRUE(log.contains("hay 12"));
    EXPECT_FALSE(log.contains("hay"));
    EXPECT_FALSE(log.contains("hay 123"));
    EXPECT_TRUE(log.contains("two\nparts"));
    EXPECT_FALSE(log.contains("two"));
    EXPECT_EQ(log.lines(), (Lines{"hay 12", "two\nparts"}));
}

TEST(LogEcho, PrintsEachLineToStderrOnlyWhenOn) {
    struct Case {
        bool echo;
        const char* printed;
    };
    // The braces must come out unchanged, which shows that text is not treated as a format string,
    // and the empty entry prints as a bare newline.
    for (const Case& c : {Case{false, ""}, Case{true, "first {}\n\nthird\n"}}) {
        Log log;
        log.set_echo(c.echo);
        // Capturing has to begin before the first write, or echoed lines would escape the
        // comparison.
        testing::internal::CaptureStderr();
        log.write("first {}");
        log.write("");
        log.write("third");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << "echo " << c.echo;
        // Echoing is in addition to the ring, never instead of it.
        EXPECT_EQ(log.lines(), (Lines{"first {}", "", "third"}));
    }
}

} // namespace
} // namespace yearling
