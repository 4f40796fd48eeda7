#pragma once
// ConsoleOverlay: the console in the window, opened with the backquote key: the recent lines and their
// replies above an input line. It hands a typed line back to the runner, which carries it out.
#include <deque>
#include <optional>
#include <string>

struct ImFont;

namespace yearling {

class ConsoleOverlay {
public:
    void toggle() {
        open_ = !open_;
        focus_ = open_;
    }
    bool open() const { return open_; }
    // The input line holds the keyboard: keys typed now land in it (as of the last frame drawn).
    bool holds_keyboard() const { return open_ && holds_keyboard_; }
    void add_reply(const std::string& line, const std::string& reply); // kept for the history pane
    void draw(ImFont* font);                                           // history and input line
    // The Enter key, from SDL's key events (ImGui's per-frame key state misses a press and release within
    // one frame). The line is taken in the next draw, once the characters typed before the Enter (queued
    // in the same events, on a slow frame) are in it.
    void press_enter() { enter_pending_ = open_; }
    std::optional<std::string> take_line(); // the line the last Enter ended, once drawn; then none

private:
    bool open_ = false;
    bool focus_ = false;
    bool scroll_ = false;
    bool holds_keyboard_ = false;
    bool enter_pending_ = false;
    std::optional<std::string> taken_;
    std::deque<std::string> history_;
    char input_[512] = {};
    int generation_ = 0; // a new input widget per line, so ImGui forgets the last one's text
};

} // namespace yearling
