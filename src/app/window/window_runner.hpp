#pragma once
// The window front end's main loop: SDL events into the engine's Input, one engine frame of real time,
// then the 3D world, the game UI, the console overlay and the help panel, drawn and swapped. Console lines
// come from the overlay, from --script FILE, or from standard input through a pipe; each is answered on
// standard output as in the headless runner.
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace yearling {

class AudioOutput;
class GameRuntime;

struct WindowOptions {
    std::optional<std::filesystem::path> script; // console lines to carry out, one per frame
    int screenshot_frames = 0;                   // above 0: save that frame to screenshot_file and exit
    std::optional<std::filesystem::path> screenshot_file;
};

// Opens the window, starts the runtime on build index 0 (a failed first scene is told on err) and runs
// until the window is closed or `quit`; the exit status is 1 if a console line failed, 0 otherwise.
// Throws WindowError when no window can be opened. The engine plays through the window's sound device
// while it runs and through `after` once it closes, so `after` must outlive the runtime.
int run_window(GameRuntime& runtime, const WindowOptions& options, AudioOutput& after, std::ostream& out,
               std::ostream& err);

} // namespace yearling
