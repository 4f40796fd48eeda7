/*
 * Keeps one shared ItemKind for each kind of appearance item, finds a kind by its two texts, and
 * shows items by number.
 */
#include "stable/horse_items.hpp"

#include "platform/ui/widget_helpers.hpp"

namespace yearling {

const ItemKind& blanket_kind() {
    static const ItemKind kind{"Blanket", &keys::SelectedBlanket};
    return kind;
}
const ItemKind& face_kind() {
    static const ItemKind kind{"Face", &keys::SelectedFace};
    return kind;
}
const ItemKind& leg_kind() {
    static const ItemKind kind{"Leg", &keys::SelectedLeg};
    return kind;
}

// Both texts must belong to the same kind: "Face" with "SelectedLeg" gives nullopt.
std::optional<ItemKind> item_kind(std::string_view word, std::string_view choice_key) {
    for (const ItemKind* kind : {&blanket_kind(), &face_kind(), &leg_kind()})
        if (kind->word == word && kind->choice->text == choice_key) return *kind;
    return std::nullopt;
}

void show_only_item(const std::vector<Handle<Node>>& items, int value) {
    // Value 3 shows items[2]. A shorter list is walked only to its end, and entries past the
    // fourth stay as they are.
    for (int i = 0; i < kItemsPerKind && static_cast<std::size_t>(i) < items.size(); ++i)
        set_shown(items[static_cast<std::size_t>(i)], i + 1 == value); // (value - 1 overflows at the limit)
}

} // namespace yearling
