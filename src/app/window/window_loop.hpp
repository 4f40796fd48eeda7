#pragma once
// WindowLoop: the window's frame: events, engine step, drawing, and the console lines being carried out.
#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/console/console.hpp"
#include "app/window/console_overlay.hpp"
#include "app/window/gl_window.hpp"
#include "app/window/help_panel.hpp"
#include "app/window/imgui_layer.hpp"
#include "app/window/line_reader.hpp"
#include "app/window/sdl_audio_output.hpp"
#include "app/window/ui_renderer.hpp"
#include "app/window/window_input.hpp"
#include "app/window/window_runner.hpp"
#include "app/window/world_renderer.hpp"

namespace yearling {

class GameRuntime;

class WindowLoop {
public:
    WindowLoop(GameRuntime& runtime, const WindowOptions& options, AudioOutput& after, std::ostream& out);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    int run();

private:
    void frame(double dt_real); // one frame of the given real seconds, drawn
    void console_frame();       // a console command's frame: 1/fps, drawn
    void pump_events();
    void pause_for_help(Engine& engine);
    void draw();
    void run_console_lines(); // the script's, the pipe's and the overlay's
    void answer(const std::string& line, bool echo_to_overlay);
    void screenshot_now(const std::string& file); // throws CommandError when it cannot save

    GameRuntime& runtime_;
    AudioOutput& after_;
    WindowOptions options_;
    std::ostream& out_;
    GlWindow window_;
    ImguiLayer imgui_;
    SdlAudioOutput audio_;
    WorldRenderer world_;
    UiRenderer ui_;
    WindowInput input_;
    ConsoleOverlay overlay_;
    HelpPanel help_;
    std::optional<float> scale_before_help_; // set while the help holds the game still
    std::unique_ptr<Console> console_;
    std::unique_ptr<LineReader> script_;
    int script_fd_ = -1;
    LineReader stdin_{0};
    bool running_ = true;
    bool in_command_ = false; // a console line is running its frames: no other line starts
    std::optional<std::string> overlay_line_;
    std::optional<std::string> shot_file_; // saved after the next frame is drawn
    std::string shot_error_;
    std::uint64_t frames_drawn_ = 0;
    int exit_status_ = 0;
    std::chrono::steady_clock::time_point last_;
};

} // namespace yearling
