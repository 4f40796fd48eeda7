#pragma once
// Opening a web link in the player's browser (the store page, the publisher's apps). The real opener only
// opens the links it was given at construction; headless runs and tests use RecordingUrlOpener.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace yearling {

class Log;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(std::string_view url) = 0; // true when the link was handed to the browser
};

// An absolute http or https link with a host, no user part, and only characters a URL may carry unescaped
// (no spaces, quotes, backslashes, angle brackets, braces, pipes, carets, backquotes or control bytes).
bool is_openable_url(std::string_view url);

// Keeps every link it is asked to open; answers with the result a test chose.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; } // every call, in order
    void set_result(bool result) { result_ = result; }                 // what open() answers (true)

private:
    std::vector<std::string> opened_;
    bool result_ = true;
};

// Starts argv[0] (looked up in PATH) with that argv, without a shell and without waiting for it. Answers
// as posix_spawnp does: 0 when started, else an errno value (ENOENT: no such program).
using SpawnFunction = std::function<int(const std::vector<std::string>& argv)>;

// Opens allowed links with `xdg-open <url>`; anything else is refused with a log line. An allowed link that
// is not openable (see is_openable_url) is dropped at construction, with a log line.
class XdgUrlOpener final : public UrlOpener {
public:
    // An empty `spawn` starts xdg-open for real; tests pass their own so that no process is started.
    XdgUrlOpener(std::vector<std::string> allowed_urls, Log& log, SpawnFunction spawn = {});
    ~XdgUrlOpener() override; // reaps the children that have finished; never waits for one
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    bool open(std::string_view url) override; // false (logged) when refused, xdg-open is missing or failed
    const std::vector<std::string>& allowed() const { return allowed_; }

private:
    int spawn_detached(const std::vector<std::string>& argv);
    void reap_finished();

    std::vector<std::string> allowed_;
    Log& log_;
    SpawnFunction spawn_;
    std::vector<pid_t> children_; // started by spawn_detached and not reaped yet
};

} // namespace yearling
