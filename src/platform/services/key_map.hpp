#pragma once
// KeyMap: which keyboard key the player gave each game action. Keys are held by their names as the window
// reports them ("W", "Space", "Left Shift"); names compare without regard to case. Two actions never share
// a key, and the keys the window keeps for itself (Escape, Enter, the arrows, the console and help keys,
// fullscreen) are never given to an action.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yearling {

enum class KeyAction { Forward, Back, Left, Right, Jump, Run, Attack, Pick, Count };
inline constexpr std::size_t kKeyActionCount = static_cast<std::size_t>(KeyAction::Count);

std::string_view key_action_name(KeyAction action);               // "forward", "jump", ... (file keys)
std::string_view key_action_label(KeyAction action);              // "Forward", "Jump", ... (menu)
std::optional<KeyAction> key_action_named(std::string_view name); // by its file key
std::optional<KeyAction> key_action_at(int index);                // 0 .. kKeyActionCount-1
bool same_key(std::string_view a, std::string_view b);            // names, case aside
bool reserved_key(std::string_view name);                         // kept by the window
std::string_view default_key(KeyAction action);

class KeyMap {
public:
    enum class Bound { Done, Swapped, Reserved, Empty };

    KeyMap(); // every action on its default key

    const std::string& key(KeyAction action) const { return keys_[index(action)]; }
    std::optional<KeyAction> action_on(std::string_view key) const; // the action the key drives, if any
    // Gives the key to the action. A key another action had goes over, and that action takes this one's
    // old key in exchange, so nothing is ever left without a key. Reserved and empty names are refused.
    Bound bind(KeyAction action, std::string_view key);
    void reset(); // every action back on its default key

    bool operator==(const KeyMap&) const = default;

private:
    static std::size_t index(KeyAction action) { return static_cast<std::size_t>(action); }
    std::array<std::string, kKeyActionCount> keys_;
};

} // namespace yearling
