#pragma once
// LoadingScript: the loading panel. While `isloading` its bar (the Image at child 0 of child 0 of the
// panel) fills at 0.2 per second, so an empty bar is full after the 5 s a level takes to load.
#include "platform/core/reflection.hpp"

namespace yearling {

class LoadingScript final : public BehaviourOf<LoadingScript> {
public:
    static constexpr const char* type_name = "LoadingScript";
    static void describe(TypeBuilder<LoadingScript>& type);

    static constexpr float kFillPerSecond = 0.2f;

    Handle<Node> LoadingText; // its Text shows the messages of LT
    bool isloading = false;

    Sequence LT(); // five messages a second apart, then hides the panel and stops the bar

protected:
    void start() override;
    void update() override;

private:
    void show_message(const char* message);
};

} // namespace yearling
