/*
 * Joins a fixed table of the game's actions to the player's own choice of keys. Lookups by action
 * go straight to a row, and lookups by name or key scan the rows and turn the found position back
 * into an action. Binding refuses empty and reserved names first, then asks who holds the key now,
 * and only then writes, swapping when the holder is another action. Key names pass through one
 * comparison that ignores case, while the map stores the spelling it was last given.
 */
#include "platform/services/key_map.hpp"

#include <algorithm>
#include <cctype>

namespace yearling {

namespace {

struct ActionInfo {
    std::string_view name;
    std::string_view label;
    std::string_view key;
};

// Rows must follow the order of KeyAction, because an action's number is its row: Jump is 4, so
// row 4 has to be "jump".
constexpr std::array<ActionInfo, kKeyActionCount> kActions{{
    {"forward", "Forward", "W"},
    {"back", "Back", "S"},
    {"left", "Left", "A"},
    {"right", "Right", "D"},
    {"jump", "Jump", "Space"},
    {"run", "Pace", "Left Shift"},
    {"attack", "Attack", "F"},
    {"pick", "Pick up / power", "E"},
}};

// What the window answers itself, whatever the player binds: backing out, confirming, steering with the
// arrows, the console, the help and fullscreen.
constexpr std::array<std::string_view, 10> kReserved{"Escape", "Return", "Keypad Enter", "`",    "F1",
                                                     "F11",    "Up",     "Down",         "Left", "Right"};

// A value past the table, such as Count, is brought down to the last row instead of reading beyond
// the array.
const ActionInfo& info(KeyAction action) {
    return kActions[std::min(static_cast<std::size_t>(action), kKeyActionCount - 1)];
}

} // namespace

std::string_view key_action_name(KeyAction action) {
    return info(action).name;
}

std::string_view key_action_label(KeyAction action) {
    return info(action).label;
}

std::optional<KeyAction> key_action_named(std::string_view name) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (kActions[i].name == name) return static_cast<KeyAction>(i);
    return std::nullopt;
}

std::optional<KeyAction> key_action_at(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kKeyActionCount) return std::nullopt;
    return static_cast<KeyAction>(index);
}

bool same_key(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char holding a non-ASCII
               // byte can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool reserved_key(std::string_view name) {
    return std::any_of(kReserved.begin(), kReserved.end(),
                       [&](std::string_view r) { return same_key(r, name); });
}

std::string_view default_key(KeyAction action) {
    return info(action).key;
}

KeyMap::KeyMap() {
    reset();
}

void KeyMap::reset() {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        keys_[i] = std::string(kActions[i].key);
}

std::optional<KeyAction> KeyMap::action_on(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (same_key(keys_[i], key)) return static_cast<KeyAction>(i);
    return std::nullopt;
}

KeyMap::Bound KeyMap::bind(KeyAction action, std::string_view key) {
    if (key.empty()) return Bound::Empty;
    if (reserved_key(key)) return Bound::Reserved;
    const std::optional<KeyAction> holder = action_on(key);
    // The action has this key already, so at most its spelling changes, as from "Space" to
    // "space".
    if (holder == action) {
        keys_[index(action)] = std::string(key);
        return Bound::Done;
    }
    if (holder) {
        // The holder must get the old key before it is overwritten: from the defaults, binding
        // Forward to "S" first gives Back "W", then Forward "S".
        keys_[index(*holder)] = keys_[index(action)];
        keys_[index(action)] = std::string(key);
        return Bound::Swapped;
    }
    keys_[index(action)] = std::string(key);
    return Bound::Done;
}

} // namespace yearling
