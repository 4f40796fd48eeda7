// libFuzzer target: one console line as the console cuts it up before any command runs: the comment,
// the command word, the tokens, the numbers and the node references. Bad input must end in a
// CommandError (or nothing), never in a crash, a hang or another exception.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/node_ref.hpp"

namespace {

template <class F> void guarded(F&& f) {
    try {
        f();
    } catch (const yearling::CommandError&) {
        // the clear error a bad line gets
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace yearling;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string_view text = strip_comment(line);
    const auto [word, args] = split_word(text);
    guarded([&] {
        const auto tokens = tokenize(args);
        for (std::size_t i = 0; i <= tokens.size(); ++i)
            (void)rest_after_tokens(args, i);
        for (const Token& token : tokens) {
            (void)parse_whole_number(token.text);
            (void)parse_count(token.text);
            (void)parse_real(token.text);
        }
    });
    guarded([&] { (void)tokenize(args, 2); });
    guarded([&] { (void)parse_node_ref(reference_argument(args)); });
    guarded([&] { (void)parse_node_ref(text); });
    (void)looks_like_ref(word);
    return 0;
}
