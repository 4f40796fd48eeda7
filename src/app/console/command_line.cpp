/*
 * Cuts a console line into views and tokens without interpreting any command. Comment removal and
 * the first-word split work on views of the caller's text, which must outlive the results, while
 * tokens own their text. Tokenizing and skipping tokens share one scanner, so they agree on where
 * a token ends. Malformed quotes or brackets throw CommandError, whereas the number parsers return
 * nothing and leave the wording of the error to their caller.
 */
#include "app/console/command_line.hpp"

#include <charconv>
#include <cmath>

#include "app/console/command_error.hpp"

namespace yearling {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Whole match of from_chars, or nothing: "12x" and "" are not numbers.
template <class T> std::optional<T> parse_exact(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and takes no plus sign. A value too big for T sets `ec`,
    // so overflow gives nothing, not a clamped number.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Returns the index one past the closing quote and appends the unescaped text to `out` when it is
// given: "a\"b" yields a"b.
std::size_t quoted_end(std::string_view text, std::size_t open, std::string* out) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') return i + 1;
        if (c == '\\') {
            // A backslash as the last character escapes nothing, so the text counts as unclosed.
            if (i + 1 >= text.size()) break;
            const char next = text[++i];
            if (next != '"' && next != '\\')
                throw CommandError(std::string("unknown escape \\") + next +
                                   " in a quoted text (use \\\" or \\\\)");
            if (out) out->push_back(next);
        } else if (out) {
            out->push_back(c);
        }
    }
    throw CommandError("a quoted text is not closed");
}

// One past the closing quote of a JSON string; its escapes are checked later by the JSON parser.
std::size_t json_string_end(std::string_view text, std::size_t open) {
    // Skipping the character after a backslash keeps an escaped quote from ending the string.
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    throw CommandError("a quoted text is not closed");
}

// One past the bracket that closes the one at `open`; quoted texts inside may hold brackets.
std::size_t array_end(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Steps back one because the loop advances again. In ["]"] the string ends at index 4,
            // so `i` becomes 3, the loop moves to the real bracket at 4, and 5 is returned.
            i = json_string_end(text, i) - 1;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return i + 1;
        }
    }
    throw CommandError("a [ list ] is not closed");
}

} // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view strip_comment(std::string_view line) {
    line = trim(line);
    // Handling a leading `#` here also guarantees that the look back at line[i - 1] below has a
    // character to read.
    if (!line.empty() && line.front() == '#') return {};
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '#' && is_blank(line[i - 1]) && (i + 1 == line.size() || is_blank(line[i + 1]))) {
            // Only a `#` outside quotes gets here: say "a # b" # note keeps say "a # b", and find
            // #Tag is left whole.
            return trim(line.substr(0, i));
        }
    }
    return line;
}

namespace {

// The token starting at or after `i`; nullopt at the end. `i` moves past it.
std::optional<Token> next_token(std::string_view text, std::size_t& i) {
    while (i < text.size() && is_blank(text[i]))
        ++i;
    if (i == text.size()) return std::nullopt;
    Token token;
    std::size_t end;
    if (text[i] == '"') {
        token.kind = Token::Kind::Quoted;
        end = quoted_end(text, i, &token.text);
    } else if (text[i] == '[') {
        token.kind = Token::Kind::Array;
        end = array_end(text, i);
        token.text = std::string(text.substr(i, end - i));
    } else {
        // A quote or bracket inside a word is an ordinary character, so a"b c" splits into two
        // words at the blank.
        end = i;
        while (end < text.size() && !is_blank(text[end]))
            ++end;
        token.text = std::string(text.substr(i, end - i));
    }
    // Words stop at a blank, so this catches text stuck to a closing quote or bracket, such as
    // "a"b or [1]2.
    if (end < text.size() && !is_blank(text[end]))
        throw CommandError("expected a blank after " + std::string(text.substr(i, end - i)));
    i = end;
    return token;
}

} // namespace

// Stops as soon as max_tokens are read, so an unclosed quote further along is not reported.
std::vector<Token> tokenize(std::string_view text, std::size_t max_tokens) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (tokens.size() < max_tokens)
        if (auto token = next_token(text, i))
            tokens.push_back(std::move(*token));
        else
            break;
    return tokens;
}

// Skipped tokens are still scanned and can throw, but the remainder is returned raw: a "b c"  d e
// with a count of 2 gives d e. With fewer tokens than `count` the result is empty.
std::string_view rest_after_tokens(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && next_token(text, i); ++n) {
    }
    return trim(text.substr(i));
}

std::pair<std::string_view, std::string_view> split_word(std::string_view text) {
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !is_blank(text[end]))
        ++end;
    return {text.substr(0, end), trim(text.substr(end))};
}

std::optional<std::int64_t> parse_whole_number(std::string_view text) {
    return parse_exact<std::int64_t>(text);
}

// The unsigned type makes from_chars refuse a minus sign, so -1 gives nothing instead of wrapping.
std::optional<std::uint64_t> parse_count(std::string_view text) {
    return parse_exact<std::uint64_t>(text);
}

std::optional<double> parse_real(std::string_view text) {
    // from_chars also takes "inf", "nan" and hex-free forms; only finite decimals are numbers here.
    auto value = parse_exact<double>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

} // namespace yearling
