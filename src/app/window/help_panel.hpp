#pragma once
// HelpPanel: the key bindings, opened with F1 and closed with F1, Escape or its button, over a dimmed
// screen; the window loop holds the game still while it is open. Also shown as a hint.
struct ImFont;

namespace yearling {

class KeyMap;
class UiFonts;

class HelpPanel {
public:
    void toggle() { open_ = !open_; }
    bool open() const { return open_; }
    // The panel, or a small "F1" hint. keys: the player's bindings; the keys they moved are listed too.
    void draw(const UiFonts& fonts, float ui_scale, double seconds, const KeyMap* keys = nullptr);

private:
    bool open_ = false;
};

} // namespace yearling
