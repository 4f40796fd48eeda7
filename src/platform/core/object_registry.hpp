#pragma once
// Ids of live engine objects: a slot index and a generation; index 0 is null. Removing an object bumps its
// slot's generation, so every id handed out for it reads as gone from then on.
#include <cstdint>
#include <vector>

namespace yearling {

class Object;
class Log;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool is_null() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectRegistry {
public:
    explicit ObjectRegistry(Log& log);
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    ObjectId add(Object& object);     // a fresh id for a new object
    void remove(ObjectId id);         // the id and every copy of it read as gone
    Object* find(ObjectId id) const { // nullptr when gone or null
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t live_count() const { return slots_.size() - 1 - free_.size(); }
    Log& log() const { return log_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    Log& log_;
    std::vector<Slot> slots_{1};
    std::vector<std::uint32_t> free_;
};

} // namespace yearling
