#pragma once
// StaticBatchPlan: which still scenery is merged into one mesh per look (a batch), so that a scene's
// hundreds of fences, trees and rocks cost a few draws. Nodes are shown, hidden and moved at run time, so
// a node joins a batch only after it has stood unchanged for a while, and leaves it for good the first
// frame it is hidden, moved or changed: its batch is then rebuilt without it and it is drawn on its own.
//
// Each frame the renderer begins, offers every candidate it meets (an active, enabled, still renderer) with
// its identity, its look's group and a signature of everything the batch bakes in (world matrix, colour,
// model), then ends the frame: that says which groups to rebuild, with their members, and which nodes the
// batches draw from this frame on.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace yearling {

class StaticBatchPlan {
public:
    static constexpr int kSettleFrames = 30;  // unchanged frames before a node joins a batch
    static constexpr int kForgetFrames = 600; // unseen frames before a node taken out is forgotten

    struct Offer {
        std::uint64_t node;      // identity, never reused
        std::uint64_t group;     // the look it is merged by
        std::uint64_t signature; // changes whenever what the batch baked in would
    };
    struct Rebuild {
        std::uint64_t group;
        std::vector<std::uint64_t> members; // every node the group's batch now holds, in node order
    };

    void begin_frame();
    // true: a batch draws this node this frame, do not draw it alone.
    bool offer(const Offer& offer);
    // Ends the frame: the groups whose batch must be rebuilt now (an empty member list: drop it).
    std::vector<Rebuild> end_frame();
    // The nodes end_frame put into batches, drawn alone earlier in this frame.
    const std::set<std::uint64_t>& joined() const { return joined_; }
    void clear(); // a new scene: forget every node

    bool batched(std::uint64_t node) const;
    bool loose(std::uint64_t node) const; // taken out of batching for good

private:
    enum class State { Settling, Batched, Loose };
    struct Entry {
        std::uint64_t group;
        std::uint64_t signature;
        int still_frames = 0;
        int unseen_frames = 0;
        State state = State::Settling;
        bool seen = false;
    };
    std::map<std::uint64_t, Entry> entries_;
    std::set<std::uint64_t> dirty_;
    std::set<std::uint64_t> joined_;
};

} // namespace yearling
