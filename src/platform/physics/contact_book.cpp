/*
 * Keeps one book of node pairs for triggers and one for collisions, and turns changes to them into
 * events for the caller to deliver. In a book a pair is open, or quiet after being ended by hand
 * while its boxes still overlapped. update() reconciles a book with the overlaps of one phase;
 * begin(), end(), drop_node() and take_triggers() change the books between updates. Every change
 * to the set of pairs must also reach count(), or the per-node totals and the revision that others
 * compare go stale.
 */
#include "platform/physics/contact_book.hpp"

#include <algorithm>

#include "platform/physics/seen_pairs.hpp"

namespace yearling {

// The index fills the high half and the generation the low one: index 3, generation 2 gives
// 0x0000000300000002. Keys therefore sort by index first, and the index is widened before the
// shift so that its bits survive.
std::uint64_t node_key(ObjectId id) {
    return (std::uint64_t{id.index} << 32) | id.generation;
}

// The smaller key goes low, so (a, b) and (b, a) name the same pair.
PairKey pair_key(ObjectId a, ObjectId b) {
    const std::uint64_t x = node_key(a), y = node_key(b);
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

void ContactBook::update(ContactKind kind, const std::vector<Found>& found, const SeenPairs& seen,
                         const StillHeld& still_held, std::vector<Event>& events) {
    Book& b = book(kind);
    // The list may already hold events of the other kind; only the exits added below are sorted.
    const std::size_t first_exit = events.size();
    for (std::size_t i = 0; i < b.open.size();) {
        auto& [key, contact] = b.open.row(i);
        // Refreshed on each update because end() reads it later to decide whether the pair goes
        // quiet.
        contact.seen = seen.contains(key);
        if (contact.seen || (contact.held && still_held(contact))) {
            ++i;
            continue;
        }
        // The event copies the row's values before close_pair moves another row over them.
        if (kind == ContactKind::Trigger)
            events.push_back({Hook::TriggerExit, key, contact.first, contact.second, contact.told_first,
                              contact.told_second});
        // i stays put, since the former last row now sits here and has not been looked at.
        close_pair(b, i);
    }
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(first_exit), events.end(),
              [](const Event& x, const Event& y) { return x.key < y.key; });
    // A quiet pair that has parted is forgotten, so its next overlap counts as a new enter.
    for (auto it = b.quiet.begin(); it != b.quiet.end();) {
        if (seen.contains(*it)) {
            ++it;
        } else {
            it = unquiet_pair(b, it);
        }
    }
    // Enters follow the order of found; a pair listed twice is open by its second turn and is
    // skipped.
    for (const Found& f : found) {
        if (b.open.contains(f.key) || b.quiet.contains(f.key)) continue;
        open_pair(b, f.key, Contact{f.first, f.second, false, true});
        events.push_back({kind == ContactKind::Trigger ? Hook::TriggerEnter : Hook::CollisionEnter, f.key,
                          f.first, f.second});
    }
}

std::optional<Event> ContactBook::begin(ContactKind kind, PairKey key, Handle<Node> first,
                                        Handle<Node> second) {
    Book& b = book(kind);
    if (auto it = b.quiet.find(key); it != b.quiet.end()) unquiet_pair(b, it);
    if (Contact* open = b.open.find(key)) {
        open->held = true; // already touching: no second enter
        // Setting held does not pass through count(), so the revision is moved on by hand.
        ++revision_;
        return std::nullopt;
    }
    // Held but not yet seen: the next update keeps it without an overlap, and an end() before then
    // does not make it quiet.
    open_pair(b, key, Contact{first, second, true, false});
    return Event{kind == ContactKind::Trigger ? Hook::TriggerEnter : Hook::CollisionEnter, key, first,
                 second};
}

// Triggers are searched first and one contact at most is closed per call. A collision leaves exit
// untouched.
bool ContactBook::end(PairKey key, std::optional<Event>& exit) {
    for (ContactKind kind : {ContactKind::Trigger, ContactKind::Collision}) {
        Book& b = book(kind);
        const Contact* open = b.open.find(key);
        if (!open) continue;
        // Copied because the erase below invalidates the pointer.
        const Contact contact = *open;
        b.open.erase(key);
        count(key, -1);
        if (contact.seen) quiet_pair(b, key);
        if (kind == ContactKind::Trigger)
            exit = Event{Hook::TriggerExit,  key, contact.first, contact.second, contact.told_first,
                         contact.told_second};
        return true;
    }
    return false;
}

// Collisions and quiet pairs of the node are dropped too, but only the trigger contacts are
// returned, in key order.
std::vector<Contact> ContactBook::drop_node(std::uint64_t node) {
    std::vector<std::pair<PairKey, Contact>> triggers;
    if (!involves(node)) return {};
    for (ContactKind kind : {ContactKind::Trigger, ContactKind::Collision}) {
        Book& b = book(kind);
        for (std::size_t i = 0; i < b.open.size();) {
            if (!b.open.row(i).first.has(node)) {
                ++i;
                continue;
            }
            if (kind == ContactKind::Trigger) triggers.emplace_back(b.open.row(i));
            close_pair(b, i);
        }
        for (auto it = b.quiet.begin(); it != b.quiet.end();) {
            if (it->has(node)) {
                it = unquiet_pair(b, it);
            } else {
                ++it;
            }
        }
    }
    std::sort(triggers.begin(), triggers.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Contact> contacts;
    for (auto& [key, contact] : triggers)
        contacts.push_back(std::move(contact));
    return contacts;
}

// Unlike drop_node, this leaves the node's collisions and quiet pairs alone.
std::vector<std::pair<PairKey, Contact>> ContactBook::take_triggers(std::uint64_t node) {
    std::vector<std::pair<PairKey, Contact>> taken;
    if (!involves(node)) return taken;
    for (std::size_t i = 0; i < triggers_.open.size();) {
        if (!triggers_.open.row(i).first.has(node)) {
            ++i;
            continue;
        }
        taken.emplace_back(triggers_.open.row(i));
        close_pair(triggers_, i);
    }
    std::sort(taken.begin(), taken.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return taken;
}

// held and seen survive; the told marks are cleared so that the coming enter sets them afresh.
void ContactBook::reopen(PairKey key, Contact contact) {
    contact.told_first = contact.told_second = false;
    open_pair(triggers_, key, std::move(contact));
}

bool ContactBook::mark_told(ContactKind kind, PairKey key, bool first_side) {
    Contact* contact = book(kind).open.find(key);
    if (!contact) return false;
    (first_side ? contact->told_first : contact->told_second) = true;
    return true;
}

void ContactBook::clear() {
    // Moved on rather than reset, so a revision remembered from before cannot match the emptied
    // book.
    ++revision_;
    triggers_ = {};
    collisions_ = {};
    pairs_per_node_.clear();
}

void ContactBook::count(PairKey key, int by) {
    ++revision_; // every pair that opens, closes, goes quiet or wakes passes here
    for (std::uint64_t node : {key.low, key.high}) {
        int& n = pairs_per_node_[node];
        n += by;
        // An entry at zero is removed because involves() only asks whether one exists.
        if (n <= 0) pairs_per_node_.erase(node);
    }
}

void ContactBook::open_pair(Book& b, PairKey key, Contact contact) {
    if (b.open.insert(key, std::move(contact))) count(key, 1);
}

// The count comes first, while the row still holds the key of the pair being closed.
void ContactBook::close_pair(Book& b, std::size_t row) {
    count(b.open.row(row).first, -1);
    b.open.erase_at(row);
}

void ContactBook::quiet_pair(Book& b, PairKey key) {
    if (b.quiet.insert(key).second) count(key, 1);
}

PairSet::iterator ContactBook::unquiet_pair(Book& b, PairSet::iterator it) {
    count(*it, -1);
    return b.quiet.erase(it);
}

} // namespace yearling
