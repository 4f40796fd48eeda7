#pragma once
// ContactLog: a behaviour that writes "<node>.<hook>:<other>" for each contact hook it hears, followed by
// "@<frame>" when the test wants to know in which frame.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

namespace yearling {

using Journal = std::vector<std::string>;

class ContactLog : public BehaviourOf<ContactLog> {
public:
    static constexpr const char* type_name = "ContactLog";
    static void describe(TypeBuilder<ContactLog>&) {}

    Journal* journal = nullptr;
    bool stamp_frame = true;

protected:
    void on_trigger_enter(Node& other) override { note("enter", other); }
    void on_trigger_exit(Node& other) override { note("exit", other); }
    void on_collision_enter(Node& other) override { note("collide", other); }

private:
    void note(const char* hook, Node& other) {
        if (!journal) return;
        std::string line = node().name() + "." + hook + ":" + other.name();
        if (stamp_frame) line += "@" + std::to_string(engine().frame_count());
        journal->push_back(line);
    }
};

} // namespace yearling
