// How console lines are cut up: comments, tokens, numbers and node reference syntax.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/node_ref.hpp"

namespace yearling {
namespace {

// Feeds each parsing stage of the console its own table of inputs and expected results. A line
// first loses its comment, then is cut into tokens, which may in turn be read as numbers or as
// references to scene nodes. Malformed tokens and references must throw CommandError, whereas the
// number readers answer with an empty optional.
TEST(ConsoleLine, StripsCommentsButKeepsTagReferences) {
    struct Case {
        const char* line;
        const char* kept;
    };
    // In these rows a # opens a comment when it is the first non-blank character, or when a blank
    // or the line's end follows it. So "#note" goes at the start of a line, while "get #Player"
    // stays. Inside quotes it is plain text, and an escaped quote does not end the quotes.
    const Case cases[] = {
        {"", ""},
        {"   \t ", ""},
        {"# a note", ""},
        {"   #note without a blank", ""},
        {"get #Player", "get #Player"},
        {"get #Player[1]/0", "get #Player[1]/0"},
        {"frames 2 # two of them", "frames 2"},
        {"frames 2 #", "frames 2"},
        {"find A#B", "find A#B"},
        {R"(call A.B "# not a comment" # but this is)", R"(call A.B "# not a comment")"},
        {R"(call A.B "x \" # still text" 1)", R"(call A.B "x \" # still text" 1)"},
        {"scene\r", "scene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strip_comment(c.line), c.kept) << c.line;
}

TEST(ConsoleLine, CutsWordsQuotedTextsAndArrays) {
    using K = Token::Kind;
    struct Case {
        const char* text;
        std::vector<Token> tokens;
    };
    // A quoted token loses its quotes and has its escapes resolved, but an array token keeps its
    // raw text, brackets and escapes included. Brackets nest, and those inside strings do not
    // count, so [["]"], [2]] is one token.
    const Case cases[] = {
        {"", {}},
        {"a  b", {{K::Word, "a"}, {K::Word, "b"}}},
        {R"("a b" c)", {{K::Quoted, "a b"}, {K::Word, "c"}}},
        {R"("say \"hi\" \\ ok")", {{K::Quoted, R"(say "hi" \ ok)"}}},
        {R"("")", {{K::Quoted, ""}}},
        {"[1, 2, 3] x", {{K::Array, "[1, 2, 3]"}, {K::Word, "x"}}},
        {R"([["]"], [2]])", {{K::Array, R"([["]"], [2]])"}}},
        {R"([1, "a\"]"] 2)", {{K::Array, R"([1, "a\"]"])"}, {K::Word, "2"}}},
        {R"(a"b c)", {{K::Word, R"(a"b)"}, {K::Word, "c"}}},
        {"#Tag[2]/0", {{K::Word, "#Tag[2]/0"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokenize(c.text), c.tokens) << c.text;

    // Refused are unclosed quotes and brackets, text glued to a closing quote or bracket, and the
    // escape \n, which in this raw string is a backslash and a letter.
    const char* bad[] = {R"("open)", R"("ends in a backslash\)", "[1, 2", R"("a"b)",
                         "[1]x",     R"("bad \n escape")"};
    for (const char* text : bad)
        EXPECT_THROW(tokenize(text), CommandError) << text;
}

TEST(ConsoleLine, TakesAtMostTheTokensAskedForAndLeavesTheRestRaw) {
    // Cutting the whole line would throw, because its bracket is never closed. A limit of 2 must
    // stop before that point, and the rest comes back with only its outer blanks trimmed.
    const char* line = R"("my key" text  [unclosed and "odd  )";
    EXPECT_EQ(tokenize(line, 2),
              (std::vector<Token>{{Token::Kind::Quoted, "my key"}, {Token::Kind::Word, "text"}}));
    EXPECT_EQ(rest_after_tokens(line, 2), R"([unclosed and "odd)");
    EXPECT_EQ(rest_after_tokens("one", 3), "");
}

TEST(ConsoleLine, ReadsNumbersWhole) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> whole;
        std::optional<std::uint64_t> count;
        std::optional<double> real;
    };
    // The three readers part at their limits: 9223372036854775808 is one too many for int64 but
    // fits uint64, and 18446744073709551616 is one too many for uint64, so only the real reader
    // takes it. 1e999 overflows a double and is refused, not turned into infinity.
    const Case cases[] = {
        {"0", 0, 0u, 0.0},
        {"42", 42, 42u, 42.0},
        {"-7", -7, std::nullopt, -7.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"-0.25", std::nullopt, std::nullopt, -0.25},
        {"1e3", std::nullopt, std::nullopt, 1000.0},
        {"9223372036854775807", INT64_MAX, 9223372036854775807u, 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, 9223372036854775808u, 9223372036854775808.0},
        {"18446744073709551616", std::nullopt, std::nullopt, 18446744073709551616.0},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"12x", std::nullopt, std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_whole_number(c.text), c.whole) << c.text;
        EXPECT_EQ(parse_count(c.text), c.count) << c.text;
        EXPECT_EQ(parse_real(c.text), c.real) << c.text;
    }
}

RefStep name(const char* text) {
    return {RefStep::Kind::Name, text, 0};
}
RefStep child(std::size_t index) {
    return {RefStep::Kind::Child, {}, index};
}
RefStep parent() {
    return {RefStep::Kind::Parent, {}, 0};
}

TEST(ConsoleNodeRef, ParsesEachForm) {
    using B = NodeRef::Base;
    struct Case {
        const char* text;
        NodeRef ref;
    };
    // Steps after a leading / are names, so the 0 in "/A/0" is a node's name. After @ or # they
    // are child indexes, as in "@Horse/2/..".
    const Case cases[] = {
        {"/A", {B::Path, "", "", std::nullopt, {name("A")}}},
        {"/Canvas/Play Button/..",
         {B::Path, "", "", std::nullopt, {name("Canvas"), name("Play Button"), parent()}}},
        {"/A/0", {B::Path, "", "", std::nullopt, {name("A"), name("0")}}},
        {"/..", {B::Path, "", "", std::nullopt, {parent()}}},
        {"@Horse", {B::Active, "Horse", "", std::nullopt, {}}},
        {"@Horse/2/..", {B::Active, "Horse", "", std::nullopt, {child(2), parent()}}},
        {"@Horse.rider", {B::Field, "Horse", "rider", std::nullopt, {}}},
        {"@Horse.legs[3]/0", {B::Field, "Horse", "legs", 3u, {child(0)}}},
        {"#Player", {B::Tag, "Player", "", std::nullopt, {}}},
        {"#Main Camera[1]", {B::Tag, "Main Camera", "", 1u, {}}},
        {"#Player/..", {B::Tag, "Player", "", std::nullopt, {parent()}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_node_ref(c.text), c.ref) << c.text;
}

TEST(ConsoleNodeRef, RefusesMalformedReferences) {
    // An index in brackets needs a field or a tag before it, so "@Horse[1]" fails. The last index
    // is larger than 64 bits can hold and must be refused, not wrapped.
    const char* bad[] = {
        "",           "A/B",
        "/",          "/A//B",
        "/A/",        "@",
        "@.x",        "@Horse.",
        "@Horse x",   "@Horse[1]",
        "@Horse/x",   "@Horse/-1",
        "@Horse.l[",  "@Horse.l[x]",
        "@Horse.l[]", "#",
        "#[1]",       "#Tag[1",
        "#Tag/",      "#Tag/a",
        "#Tag[1]x",   "@Horse.legs[99999999999999999999]",
    };
    for (const char* text : bad)
        EXPECT_THROW(parse_node_ref(text), CommandError) << text;
}

} // namespace
} // namespace yearling
