#pragma once
// The three kinds of appearance item (blanket, face, legs): their words in the profile keys, their choice
// keys, and showing one item of a list of four. Shared by the customization screen and the horse models.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/node.hpp"
#include "profile/profile_keys.hpp"

namespace yearling {

inline constexpr int kItemsPerKind = 4;
inline constexpr int kFreeItems = 2; // items 1 and 2 of every kind have no status key

struct ItemKind {
    std::string_view word; // "Blanket", "Face", "Leg"
    const IntKey* choice;  // "SelectedBlanket", "SelectedFace", "SelectedLeg"
};

const ItemKind& blanket_kind();
const ItemKind& face_kind();
const ItemKind& leg_kind();
// The kind with this word and choice key; nullopt for any other pair.
std::optional<ItemKind> item_kind(std::string_view word, std::string_view choice_key);

// Activates entry value-1 and deactivates the others; a value outside 1..4 hides them all.
void show_only_item(const std::vector<Handle<Node>>& items, int value);

} // namespace yearling
