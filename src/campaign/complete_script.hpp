#pragma once
// CompleteScript: a solid finish point without a time limit (the free run's). A horse tagged "Animal"
// colliding with it hides `AnimalAI`, pays 100 coins and shows the complete dialog 2 s later. A free run
// that failed closes it: a horse out of the run is not paid.
#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

class CompleteScript final : public BehaviourOf<CompleteScript> {
public:
    static constexpr const char* type_name = "CompleteScript";
    static void describe(TypeBuilder<CompleteScript>& type);

    Handle<Node> completeDialogue;
    Handle<Node> AnimalAI; // hidden at arrival
    int Cash = 0;          // the coin total last written
    Handle<Text> CashText;

    void AddCash(int Val);

protected:
    void awake() override;
    void on_destroy() override;
    void on_collision_enter(Node& other) override;

private:
    void close();
    StaticEvent<>::Connection run_failed_;
};

} // namespace yearling
