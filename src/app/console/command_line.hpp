#pragma once
// How a console line is cut up: the comment, the command word, and argument tokens.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yearling {

struct Token {
    enum class Kind { Word, Quoted, Array };
    Kind kind = Kind::Word;
    std::string text; // Word: as typed; Quoted: the text with escapes undone; Array: the JSON text

    friend bool operator==(const Token&, const Token&) = default;
};

std::string_view trim(std::string_view text); // without blanks at either end
// The line without its comment: `#` first on the line, or a lone `#` after a blank ("#Tag" is a reference).
std::string_view strip_comment(std::string_view line);
// Words, "quoted texts" (\" and \\ escapes) and [JSON arrays], at most max_tokens of them from the front;
// throws CommandError on an unclosed one.
std::vector<Token> tokenize(std::string_view text, std::size_t max_tokens = SIZE_MAX);
std::string_view rest_after_tokens(std::string_view text, std::size_t count);    // the raw text after them
std::pair<std::string_view, std::string_view> split_word(std::string_view text); // first word, trimmed rest

std::optional<std::int64_t> parse_whole_number(std::string_view text); // decimal digits, optional '-'
std::optional<std::uint64_t> parse_count(std::string_view text);       // decimal digits only
std::optional<double> parse_real(std::string_view text);               // finite decimal, e.g. 2, -0.5, 1e3

} // namespace yearling
