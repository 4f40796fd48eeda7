#pragma once
// ContactBook: which pairs of nodes are in contact, and the enter/exit/collision events each phase's
// overlaps make, as data. Contacts are kept per unordered pair of nodes; trigger contacts are told both ways,
// collisions only on enter. The physics world feeds it what Bullet found and delivers the events it returns.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/physics/pair_key.hpp"
#include "platform/physics/pair_table.hpp"

namespace yearling {

class Node;
class SeenPairs;

enum class ContactKind { Trigger, Collision };
enum class Hook { TriggerEnter, TriggerExit, CollisionEnter };

struct Contact {
    Handle<Node> first;
    Handle<Node> second;
    bool held = false; // begun by begin_contact: stays until ended or a side drops out
    bool seen = false; // the boxes overlapped at the last phase
    // Which sides heard the enter: only they hear the exit (a hook may end a contact half told).
    bool told_first = false;
    bool told_second = false;
};

// A pair that overlaps now.
struct Found {
    PairKey key;
    Handle<Node> first;
    Handle<Node> second;
};

struct Event {
    Hook hook;
    PairKey key;
    Handle<Node> first;
    Handle<Node> second;
    bool to_first = true;
    bool to_second = true;
};

class ContactBook {
public:
    using StillHeld = std::function<bool(const Contact&)>;

    // One phase of one kind: pairs in `seen` stay (and those held whose sides are still in play); others end,
    // with an exit when they are triggers; pairs in `found` that are neither open nor quiet begin.
    void update(ContactKind kind, const std::vector<Found>& found, const SeenPairs& seen,
                const StillHeld& still_held, std::vector<Event>& events);

    // begin_contact: an enter, or nothing (the pair is marked held) when it is open already. Unquiets it.
    std::optional<Event> begin(ContactKind kind, PairKey key, Handle<Node> first, Handle<Node> second);
    // end_contact: false when the pair is not open; else it closes (quiet while still overlapping) and
    // `exit` holds the trigger exit to tell, if any.
    bool end(PairKey key, std::optional<Event>& exit);

    // Everything of a node ends at once (it leaves play): the trigger contacts it had, for their exits.
    std::vector<Contact> drop_node(std::uint64_t node);
    // The node's open trigger contacts, closed, with their keys (a rearm tells their exits and opens them
    // again with reopen()).
    std::vector<std::pair<PairKey, Contact>> take_triggers(std::uint64_t node);
    void reopen(PairKey key, Contact contact); // a trigger contact, open again and told to nobody yet

    bool involves(std::uint64_t node) const { return pairs_per_node_.contains(node); }
    bool is_open(ContactKind kind, PairKey key) const { return book(kind).open.contains(key); }
    bool is_open(PairKey key) const {
        return is_open(ContactKind::Trigger, key) || is_open(ContactKind::Collision, key);
    }
    // Marks a side told before its hook runs; false when the contact is no longer open.
    bool mark_told(ContactKind kind, PairKey key, bool first_side);
    const Contact* find_open(ContactKind kind, PairKey key) const { return book(kind).open.find(key); }
    void clear();
    // Moves on with every change to the contacts: an update on the same overlaps after none changes nothing.
    std::uint64_t revision() const { return revision_; }

private:
    // In no order of its own: where order shows (exits), it is the keys'.
    using Open = PairTable<Contact>;
    struct Book {
        Open open;
        PairSet quiet; // ended by end_contact while still overlapping: no enter until they part
    };
    Book& book(ContactKind kind) { return kind == ContactKind::Trigger ? triggers_ : collisions_; }
    const Book& book(ContactKind kind) const {
        return kind == ContactKind::Trigger ? triggers_ : collisions_;
    }
    void count(PairKey key, int by);
    void open_pair(Book& book, PairKey key, Contact contact);
    void close_pair(Book& book, std::size_t row); // the last row takes its place
    void quiet_pair(Book& book, PairKey key);
    PairSet::iterator unquiet_pair(Book& book, PairSet::iterator it);

    Book triggers_;
    Book collisions_;
    std::unordered_map<std::uint64_t, int> pairs_per_node_; // open and quiet pairs, to skip nodes without any
    std::uint64_t revision_ = 0;
};

} // namespace yearling
