#pragma once
// What the console commands act on: the engine, the clock they may fix, and how the front end runs a frame.
#include <functional>

namespace yearling {

class Engine;
class SystemLocalClock;

struct ConsoleContext {
    Engine& engine;
    SystemLocalClock& clock;
    double fps = 60.0;                // frames per second of real time; a frame is 1/fps
    std::function<void()> step_frame; // runs one frame of 1/fps the front end's way
};

} // namespace yearling
