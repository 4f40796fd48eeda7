#pragma once
// The baseline the engine's loops are measured against: the same trivial work through a plain virtual call
// on separately allocated objects.
#include <cstdint>
#include <memory>
#include <vector>

namespace yearling::bare {

class Base {
public:
    virtual ~Base() = default;
    virtual void update() = 0;
};

class Counter : public Base {
public:
    void update() override { ++count; }
    std::int64_t count = 0;
};

// The engine calls behaviours from another file, through a real indirect call; without this flag the
// compiler would test for Counter here and inline the increment.
[[gnu::noinline, gnu::optimize("no-devirtualize")]] inline void
update_all(const std::vector<std::unique_ptr<Base>>& objects) {
    for (const auto& object : objects)
        object->update();
}

} // namespace yearling::bare
