/*
 * Keeps one entry per node, which goes from settling to batched to loose. offer advances the
 * entries that are seen and end_frame sweeps those that were not; both mark groups dirty, and
 * end_frame turns the marks into rebuild lists.
 */
#include "app/window/core/static_batches.hpp"

namespace yearling {

void StaticBatchPlan::begin_frame() {
    joined_.clear();
}

bool StaticBatchPlan::offer(const Offer& offer) {
    // The first offer counts as the first still frame, so the 30th unchanged one joins. Offer a
    // node once a frame, or it settles too early.
    auto [it, fresh] = entries_.try_emplace(offer.node, Entry{offer.group, offer.signature, 1});
    Entry& entry = it->second;
    entry.seen = true;
    entry.unseen_frames = 0;
    if (fresh || entry.state == State::Loose) return false;
    const bool changed = entry.group != offer.group || entry.signature != offer.signature;
    if (entry.state == State::Batched) {
        if (!changed) return true;
        dirty_.insert(entry.group);
        entry.state = State::Loose;
        return false;
    }
    if (changed) {
        // Moving or changing while it settles: it starts over.
        entry.group = offer.group;
        entry.signature = offer.signature;
        entry.still_frames = 1;
        return false;
    }
    if (++entry.still_frames >= kSettleFrames) {
        entry.state = State::Batched;
        dirty_.insert(entry.group);
        joined_.insert(offer.node);
    }
    // False even on the joining frame: the batch is not rebuilt until end_frame, so the node is
    // still drawn alone.
    return false;
}

std::vector<StaticBatchPlan::Rebuild> StaticBatchPlan::end_frame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (!entry.seen) {
            // Hidden, disabled or gone: out of its batch, and out of batching for good when it was in
            // one, since what is hidden once is likely hidden again.
            if (entry.state == State::Batched) {
                dirty_.insert(entry.group);
                entry.state = State::Loose;
            } else if (entry.state == State::Settling || ++entry.unseen_frames > kForgetFrames) {
                it = entries_.erase(it);
                continue;
            }
        }
        entry.seen = false;
        ++it;
    }
    std::vector<Rebuild> rebuilds;
    // Every dirty group gets a record first, so one that has lost its last member is still
    // reported, with an empty list.
    for (std::uint64_t group : dirty_)
        rebuilds.push_back({group, {}});
    if (!rebuilds.empty()) {
        for (const auto& [node, entry] : entries_) {
            if (entry.state != State::Batched || !dirty_.contains(entry.group)) continue;
            for (Rebuild& rebuild : rebuilds)
                if (rebuild.group == entry.group) rebuild.members.push_back(node);
        }
    }
    dirty_.clear();
    return rebuilds;
}

void StaticBatchPlan::clear() {
    entries_.clear();
    dirty_.clear();
    joined_.clear();
}

bool StaticBatchPlan::batched(std::uint64_t node) const {
    auto it = entries_.find(node);
    return it != entries_.end() && it->second.state == State::Batched;
}

bool StaticBatchPlan::loose(std::uint64_t node) const {
    auto it = entries_.find(node);
    return it != entries_.end() && it->second.state == State::Loose;
}

} // namespace yearling
