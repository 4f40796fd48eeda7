/*
 * Hands out slots to live objects and reuses freed ones, last freed first, with the generation
 * telling successive owners of a slot apart.
 */
#include "platform/core/object_registry.hpp"

#include <string>

#include "platform/core/handle.hpp"
#include "platform/core/log.hpp"

namespace yearling {

ObjectRegistry::ObjectRegistry(Log& log) : log_(log) {}

ObjectId ObjectRegistry::add(Object& object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = &object;
    return {index, slots_[index].generation};
}

// An id whose generation no longer matches is ignored, so removing the same id twice cannot put
// its slot on the free list twice.
void ObjectRegistry::remove(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1; // zero is never a live generation
    free_.push_back(id.index);
}

void log_gone_reference(ObjectRegistry& registry, std::string_view what) {
    registry.log().write("reference to a destroyed object used: " + std::string(what));
}

} // namespace yearling
