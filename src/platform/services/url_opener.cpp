/*
 * Puts web links through a strict test of characters and shape, and starts xdg-open for those on a
 * fixed list. The list is filtered once, at construction; open() then asks for an exact match and
 * parses nothing again. The helper runs detached and its process id goes into children_, which
 * each open() and the destructor sweep for finished processes without blocking. A refusal or a
 * failed start comes back as false with a log line.
 */
#include "platform/services/url_opener.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"

namespace yearling {
namespace {

constexpr std::size_t kLongestUrl = 2048;
constexpr std::string_view kProgram = "xdg-open";

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// Printable ASCII that RFC 3986 lets a URL carry as it is (reserved and unreserved characters, and '%').
bool is_url_character(char c) {
    // Bytes from 0x80 up fail either way: as signed chars they are negative and so below the
    // space, as unsigned ones they lie above '~'.
    if (c <= ' ' || c > '~') return false;
    return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

// The URL as it goes into a log line: quoted, with anything unprintable as \xNN.
std::string quoted(std::string_view url) {
    constexpr std::size_t kMostShown = 200;
    std::string text = "\"";
    // The limit counts bytes of the URL, not of the result: an escaped byte takes four characters,
    // so 200 bytes can grow to 800 plus the quotes and dots.
    for (std::size_t i = 0; i < url.size() && i < kMostShown; ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (byte < 0x20 || byte >= 0x7f || byte == '"' || byte == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
            text += escaped;
        } else {
            text += url[i];
        }
    }
    if (url.size() > kMostShown) text += "...";
    return text + "\"";
}

} // namespace

bool is_openable_url(std::string_view url) {
    if (url.size() > kLongestUrl || !std::all_of(url.begin(), url.end(), is_url_character)) return false;
    std::string_view rest;
    if (starts_with_ignoring_case(url, "https://")) {
        rest = url.substr(8);
    } else if (starts_with_ignoring_case(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // The authority ends at the first slash, question mark or hash, so an '@' later in the path or
    // query is allowed. With none of the three, find_first_of gives npos and the whole rest is
    // taken.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "https://store.example.com@elsewhere" would take the browser elsewhere.
    if (authority.find('@') != std::string_view::npos) return false;
    // The last colon starts the port unless a ']' follows it: "[::1]:8080" splits into host
    // "[::1]" and port "8080", while "[::1]" has no port.
    std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']', colon) != std::string_view::npos) {
        colon = std::string_view::npos; // inside an IPv6 literal: no port
    }
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return false;
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // all_of accepts an empty range, so a bare trailing colon needs its own test.
        if (port.empty() ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
    }
    return true;
}

bool RecordingUrlOpener::open(std::string_view url) {
    opened_.emplace_back(url);
    return result_;
}

XdgUrlOpener::XdgUrlOpener(std::vector<std::string> allowed_urls, Log& log, SpawnFunction spawn)
    : log_(log), spawn_(std::move(spawn)) {
    for (std::string& url : allowed_urls) {
        if (is_openable_url(url)) {
            allowed_.push_back(std::move(url));
        } else {
            log_.write("url opener: " + quoted(url) +
                       " is not a plain http or https link; it will not be opened");
        }
    }
}

XdgUrlOpener::~XdgUrlOpener() {
    reap_finished();
}

bool XdgUrlOpener::open(std::string_view url) {
    reap_finished();
    // The match is byte for byte: a different letter case or an added trailing slash is enough for
    // a refusal.
    if (std::find(allowed_.begin(), allowed_.end(), url) == allowed_.end()) {
        log_.write("url opener: refused " + quoted(url) + ": not one of the configured store links");
        return false;
    }
    const std::vector<std::string> argv{std::string(kProgram), std::string(url)};
    const int error = spawn_ ? spawn_(argv) : spawn_detached(argv);
    if (error == 0) return true;
    if (error == ENOENT) {
        log_.write("url opener: " + std::string(kProgram) + " is not installed; cannot open " + quoted(url));
    } else {
        log_.write("url opener: could not start " + std::string(kProgram) + " for " + quoted(url) + " (" +
                   std::error_code(error, std::generic_category()).message() + ")");
    }
    return false;
}

int XdgUrlOpener::spawn_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return EINVAL;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (const int error = posix_spawn_file_actions_init(&actions)) return error;
    if (const int error = posix_spawnattr_init(&attributes)) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    // Headless runs answer the console on stdout: whatever the helper prints must not land there.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A clean signal state, and its own process group, so that Ctrl+C in the game's terminal spares it.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    // The mask, the default signals and the process group set above take effect only with their
    // flags given here.
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                             POSIX_SPAWN_SETPGROUP));

    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the call; posix_spawnp needs the list
    // to end in a null pointer.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) children_.push_back(child);
    return error;
}

// Children are reaped here, never waited for: a global SIGCHLD setting is not ours to change.
void XdgUrlOpener::reap_finished() {
    // waitpid gives 0 while the child still runs, so it stays listed. A reaped child is dropped,
    // and so is one that waitpid cannot find, as when SIGCHLD is ignored and the system has
    // already cleared it away. An interrupted call keeps the child for the next sweep.
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t reaped = waitpid(child, &status, WNOHANG);
        return reaped == child || (reaped < 0 && errno != EINTR);
    });
}

} // namespace yearling
