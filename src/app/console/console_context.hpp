#pragma once
// What the console commands act on: the engine, the clock they may fix, and how the front end runs a frame.
#include <functional>
#include <string>

namespace yearling {

class Engine;
class LocalAdsProvider;
class PhysicsWorld;
class PointerInput;
class SystemLocalClock;

struct ConsoleContext {
    Engine& engine;
    SystemLocalClock& clock;
    double fps = 60.0;                // frames per second of real time; a frame is 1/fps
    std::function<void()> step_frame; // runs one frame of 1/fps the front end's way
    LocalAdsProvider* ads = nullptr;  // the services some commands drive; null where a runtime has none
    PhysicsWorld* physics = nullptr;
    PointerInput* pointer = nullptr;
    // Saves a PNG of the next frame drawn (throws CommandError when it cannot); empty without a window.
    std::function<void(const std::string& file)> screenshot = nullptr;
};

} // namespace yearling
