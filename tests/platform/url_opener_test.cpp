// The URL opener opens only the configured store links, with an argv array and never a shell; no process
// is started here: the spawn function is replaced.
#include "platform/services/url_opener.hpp"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/services/settings.hpp"

namespace yearling {
namespace {

using Argvs = std::vector<std::vector<std::string>>;

// Records each would-be process and answers with a chosen errno.
struct FakeSpawn {
    // Holds one argv per would-be process, in call order; an empty list shows that nothing was
    // started.
    Argvs started;
    // Zero means the process started; any other value is the errno of the failure.
    int answer = 0;
    SpawnFunction function() {
        // The function keeps a pointer to this object, so the FakeSpawn has to outlive the opener
        // that uses it. The tests declare it before the opener for that reason.
        return [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return answer;
        };
    }
};

// The opener compares the whole string with the links from a default Settings, so a well-formed
// link that differs in one character is refused.
TEST(UrlOpener, OpensExactlyTheConfiguredStoreLinks) {
    const Settings settings;
    struct Case {
        const char* url;
        bool opened;
    };
    // Some refused entries are near misses: another id, the store's host placed before an @,
    // capitals, a trailing space. The one in capitals is refused although is_openable_url takes a
    // scheme and host in any case.
    const Case cases[] = {
        {"https://store.example.com/apps/details?id=com.yearling.game", true},
        {"https://store.example.com/apps/developer?id=Yearling+Games", true},
        {"https://store.example.com/apps/details?id=com.other.game", false},
        {"https://evil.example.net/apps/details?id=com.yearling.game", false},
        {"https://store.example.com@evil.example.net/", false},
        {"HTTPS://STORE.EXAMPLE.COM/apps/details?id=com.yearling.game", false},
        {"https://store.example.com/apps/details?id=com.yearling.game ", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://store.example.com/apps/details?id=com.yearling.game;rm -rf ~", false},
        {"https://store.example.com/$(reboot)", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new log and spawn for each URL, so both checks below see the effects of this one call.
        Log log;
        FakeSpawn spawn;
        XdgUrlOpener opener(settings.store_links(), log, spawn.function());
        EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
        // The URL stays a single argument, whatever characters it holds.
        const Argvs expected = c.opened ? Argvs{{"xdg-open", c.url}} : Argvs{};
        EXPECT_EQ(spawn.started, expected) << c.url;
        EXPECT_EQ(log.lines().empty(), c.opened) << c.url << ": a refusal is logged";
    }
}

// Links are filtered when the opener is built, before any call to open.
TEST(UrlOpener, ConfiguredLinksThatAreNotPlainWebLinksAreDropped) {
    // Each entry after the first breaks one rule: a backtick, a pipe, a quote, two schemes other
    // than http and https, an empty host, and a line break.
    const std::vector<std::string> configured = {
        "https://store.example.com/ok",
        "https://store.example.com/`reboot`",
        "https://store.example.com/a|b",
        "http://store.example.com/\"quoted\"",
        "file:///etc/passwd",
        "ftp://store.example.com/",
        "https:///no-host",
        "https://store.example.com/line\nbreak",
    };
    Log log;
    FakeSpawn spawn;
    XdgUrlOpener opener(configured, log, spawn.function());
    EXPECT_EQ(opener.allowed(), std::vector<std::string>{"https://store.example.com/ok"});
    // Counted before the loop below, because refusing to open a URL also adds a line to the log.
    // Eight links with one kept give seven lines.
    EXPECT_EQ(log.lines().size(), configured.size() - 1) << "one line per dropped link";
    for (const std::string& url : configured)
        opener.open(url);
    EXPECT_EQ(spawn.started, (Argvs{{"xdg-open", "https://store.example.com/ok"}}));
}

TEST(UrlOpener, MissingOrFailingXdgOpenIsLoggedNotFatal) {
    struct Case {
        int answer;
        const char* logged;
    };
    // ENOENT has its own wording, while EACCES takes the general message that ends with the
    // system's error text.
    const Case cases[] = {
        {ENOENT, "url opener: xdg-open is not installed; cannot open \"https://store.example.com/ok\""},
        {EACCES,
         "url opener: could not start xdg-open for \"https://store.example.com/ok\" (Permission denied)"},
    };
    for (const Case& c : cases) {
        Log log;
        FakeSpawn spawn;
        spawn.answer = c.answer;
        XdgUrlOpener opener({"https://store.example.com/ok"}, log, spawn.function());
        EXPECT_FALSE(opener.open("https://store.example.com/ok")) << c.answer;
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    }
}

// With no links configured, whatever is opened is refused, so the test sees just the refusal
// message.
TEST(UrlOpener, RefusalQuotesTheUrlWithoutItsControlBytes) {
    Log log;
    FakeSpawn spawn;
    XdgUrlOpener opener({}, log, spawn.function());
    opener.open("javascript:\x1b[2J\n\"x\"");
    // The escape byte, the line break and the quotes appear as \x1b, \x0a and \x22, written out as
    // plain characters. The message therefore stays on one line and the quoted URL can't seem to
    // end early.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "url opener: refused \"javascript:\\x1b[2J\\x0a\\x22x\\x22\": not one of the "
                               "configured store links"});
}

TEST(OpenableUrl, AcceptsOnlyPlainHttpAndHttpsLinks) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme may be in any case, and a host is required. A colon after the host needs digits
    // and nothing else behind it, as :8443 has and :80a has not. User names before the host,
    // spaces, control bytes and bytes above ASCII are refused.
    const Case cases[] = {
        {"https://store.example.com/apps/details?id=com.yearling.game", true},
        {"http://store.example.com", true},
        {"HTTPS://Store.Example.com/x", true},
        {"https://store.example.com:8443/x#top", true},
        {"https://[2001:db8::1]/x", true},
        {"https://[2001:db8::1]:443/x", true},
        {"https://store.example.com/a%20b;c=d&e=f!$'()*+,", true},
        {"https://", false},
        {"https://:80/x", false},
        {"https://store.example.com:/x", false},
        {"https://store.example.com:80a/x", false},
        {"https://user@store.example.com/", false},
        {"https://store.example.com/a b", false},
        {"https://store.example.com/\x7f", false},
        {"https://store.example.com/\xc3\xa9", false},
        {"https://store.example.com/<script>", false},
        {"https://store.example.com/{x}", false},
        {"https://store.example.com/a\\b", false},
        {"//store.example.com/x", false},
        {"store.example.com", false},
        {"mailto:someone@example.com", false},
        {"data:text/html,hi", false},
        {"httpx://store.example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_openable_url(c.url), c.openable) << c.url;
    }
    // The part before the x's has 22 characters, so 2022 is accepted and 3022 is not; the limit
    // lies between them.
    EXPECT_TRUE(is_openable_url("https://a.example.com/" + std::string(2000, 'x')));
    EXPECT_FALSE(is_openable_url("https://a.example.com/" + std::string(3000, 'x'))) << "over-long";
}

} // namespace
} // namespace yearling
