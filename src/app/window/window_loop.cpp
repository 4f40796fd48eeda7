/*
 * Drives the windowed game one frame at a time: console lines, then SDL events, the engine step,
 * drawing and the swap. Real-time frames and the frames a console command asks for both go through
 * frame(), so commands see the same input, pause and screenshot handling as play does. Panels
 * opened during event handling change the engine's time scale only once they are drawn, after that
 * frame's step. The loop ends when running_ is cleared, by `quit`, by closing the window or by the
 * screenshot option, or when a stop signal arrives.
 */
#include "app/window/window_loop.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <ostream>

#include <imgui.h>

#include "app/console/command_error.hpp"
#include "app/console/game_runtime.hpp"
#include "app/console/stop_signal.hpp"
#include "app/window/ad_card_view.hpp"
#include "app/window/core/heap_for_frames.hpp"
#include "app/window/screenshot.hpp"
#include "app/window/window_error.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/audio_output.hpp"

namespace yearling {

// Members are built in the order the header declares them, and that order matters: the window
// comes first because the ImGui layer takes it and the world renderer makes GL calls in its
// constructor.
WindowLoop::WindowLoop(GameRuntime& runtime, const WindowOptions& options, AudioOutput& after,
                       std::ostream& out)
    : runtime_(runtime), after_(after), options_(options), out_(out), window_("Yearling", 1280, 720),
      imgui_(window_), audio_(runtime.log()), world_(runtime.log()) {
    runtime_.audio().use(audio_);
    check_key_names(runtime_.settings(), runtime_.log());
    ConsoleContext context = runtime_.console_context();
    // Commands that advance the game or save a picture come back into this loop through these
    // hooks. They capture `this`, so the console must not be used after the loop is gone.
    context.step_frame = [this] { console_frame(); };
    context.screenshot = [this](const std::string& file) { screenshot_now(file); };
    console_ = std::make_unique<Console>(context);
    console_->commands().add("quit", "quit", [this](ConsoleContext&, std::string_view args) -> std::string {
        if (!args.empty()) throw CommandError::usage();
        // Only the flag changes here, so the reply is still printed before the loop tests running_
        // and ends.
        running_ = false;
        return kOk;
    });
    // Whether the console overlay is open and its line has the keyboard, so that a test types only then.
    console_->commands().add(
        "overlay", "overlay", [this](ConsoleContext&, std::string_view args) -> std::string {
            if (!args.empty()) throw CommandError::usage();
            return std::string("{\"open\":") + (overlay_.open() ? "true" : "false") +
                   ",\"keyboard\":" + (overlay_.holds_keyboard() ? "true" : "false") + "}";
        });
    if (options_.script) {
        script_fd_ = ::open(options_.script->c_str(), O_RDONLY | O_CLOEXEC);
        if (script_fd_ < 0) throw WindowError("cannot read " + options_.script->string());
        script_ = std::make_unique<LineReader>(script_fd_);
    }
    // The clock starts before run_window loads the first scene. Loading time therefore counts
    // towards the first frame, where run() caps it.
    last_ = std::chrono::steady_clock::now();
}

// The body runs before the members are destroyed, so audio_ still exists while the runtime is
// moved over to after_.
WindowLoop::~WindowLoop() {
    // Stop every voice while the device is open; the engine's sources then play on silently.
    runtime_.audio().use(after_);
    // The descriptor stays open after the script has ended and its reader is dropped; -1 means
    // there was no script.
    if (script_fd_ >= 0) ::close(script_fd_);
}

// The help stops the game's clock while it is open and gives back whatever scale was set before.
void WindowLoop::pause_for_help(Engine& engine) {
    // The stored scale is also the "already paused" mark, so calling this every frame acts only on
    // a change. With a scale of 0.5, opening stores 0.5 and sets 0, later frames do nothing, and
    // closing sets 0.5 again. A scale set by something else in the meantime is overwritten on
    // closing.
    if (help_.open() && !scale_before_help_) {
        scale_before_help_ = engine.time_scale();
        engine.set_time_scale(0.0f);
    } else if (!help_.open() && scale_before_help_) {
        engine.set_time_scale(*scale_before_help_);
        scale_before_help_.reset();
    }
}

// ImGui gets each event first. The checks after it act as filters in order of which panel is on
// top, and a `continue` keeps the event from the game's input.
void WindowLoop::pump_events() {
    const glm::ivec2 drawable = window_.drawable_size();
    InputView view;
    view.box = Letterbox::fit(glm::vec2(drawable));
    view.pixels_per_point = window_.pixels_per_point();
    view.keyboard_taken = overlay_.open();
    view.mouse_taken = imgui_.wants_mouse() || runtime_.ads().card().has_value(); // an ad card is modal
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        imgui_.handle(event);
        if (event.type == SDL_QUIT) running_ = false;
        // The backquote that opens the console should not also type itself into it.
        if (event.type == SDL_TEXTINPUT && overlay_.open() && event.text.text[0] == '`') continue;
        // Enter is passed to the overlay by hand and stops here, so it cannot also act as a game
        // key.
        if (event.type == SDL_KEYDOWN && overlay_.open() &&
            (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
            overlay_.press_enter();
            continue;
        }
        // An ad card is on top while it is up: Escape is its close control, no other key reaches the game.
        if (event.type == SDL_KEYDOWN && runtime_.ads().card() && !overlay_.open() &&
            event.key.keysym.sym != SDLK_BACKQUOTE) {
            if (event.key.keysym.sym == SDLK_ESCAPE && runtime_.ads().card()->can_close)
                runtime_.ads().close();
            continue;
        }
        // The help is the topmost panel while it is open: Escape closes it, no key reaches the game.
        if (event.type == SDL_KEYDOWN && help_.open() && !overlay_.open() &&
            event.key.keysym.sym != SDLK_F1 && event.key.keysym.sym != SDLK_BACKQUOTE) {
            if (event.key.keysym.sym == SDLK_ESCAPE) help_.toggle();
            continue;
        }
        switch (input_.handle(event, runtime_.engine(), runtime_.pointer(), view)) {
        case WindowAction::ToggleConsole:
            overlay_.toggle();
            // The view is built once for the whole batch of events. Without this update, keys that
            // follow the toggle in the same batch would be routed by the console's old state.
            view.keyboard_taken = overlay_.open();
            break;
        case WindowAction::ToggleHelp:
            help_.toggle();
            break;
        case WindowAction::ToggleFullscreen:
            window_.toggle_fullscreen();
            break;
        case WindowAction::None:
            break;
        }
    }
    // Runs once after the whole batch, and also when no event came, so the coming engine step sees
    // the settled input.
    input_.apply(runtime_.engine(), runtime_.pointer(), overlay_.open());
}

void WindowLoop::draw() {
    const glm::ivec2 drawable = window_.drawable_size();
    Engine& engine = runtime_.engine();
    const ScreenTint tint = screen_tint(engine.scene().root());
    world_.draw(engine, Letterbox::fit(glm::vec2(drawable)), drawable, tint.color);

    // The world is laid out in drawable pixels but the UI in window points. On a high-density
    // display a 1280x720 window may have a 2560x1440 drawable, so the UI needs its own letterbox.
    int points_w = 0;
    int points_h = 0;
    SDL_GetWindowSize(window_.sdl(), &points_w, &points_h);
    const Letterbox ui_box = Letterbox::fit({static_cast<float>(points_w), static_cast<float>(points_h)});
    imgui_.begin_frame(ui_box.scale);
    const PointerState pointer = input_.pointer();
    ui_.draw(engine, runtime_.pointer(), imgui_.fonts(), ui_box, pointer.at, pointer.down, engine.time(),
             tint);
    draw_ad_card(runtime_.ads(), imgui_.fonts(), std::max(0.6f, ui_box.scale));
    // The help's time is counted in drawn frames, as the help itself stops the game's clock: 90
    // frames make 1.5 seconds. The scale has a floor of 0.6, so a small window does not shrink the
    // panel further.
    help_.draw(imgui_.fonts(), std::max(0.6f, ui_box.scale), static_cast<double>(frames_drawn_) / 60.0,
               &runtime_.engine().settings().key_bindings);
    pause_for_help(engine);
    overlay_.draw(imgui_.fonts().mono());
    imgui_.end_frame();
    ++frames_drawn_;

    // Pictures are saved before the swap, because the back buffer's content is undefined after it.
    if (shot_file_) {
        shot_error_ = save_screenshot(*shot_file_, drawable);
        shot_file_.reset();
    }
    // The count has already gone up, so 1 means the first frame, and frames run by console
    // commands count too. screenshot_file must be set whenever screenshot_frames is above 0.
    if (options_.screenshot_frames > 0 &&
        frames_drawn_ == static_cast<std::uint64_t>(options_.screenshot_frames)) {
        const std::string why = save_screenshot(options_.screenshot_file->string(), drawable);
        if (!why.empty()) {
            runtime_.log().write("window: " + why);
            exit_status_ = 1;
        }
        running_ = false;
    }
    window_.swap();
}

void WindowLoop::frame(double dt_real) {
    pump_events();
    runtime_.engine().step(dt_real);
    draw();
}

void WindowLoop::console_frame() {
    // A stop signal ends a long `frames` too; the loop then ends and the game saves.
    if (stop_requested()) throw CommandError("stopped: the game is closing");
    // The step has a fixed length however long drawing takes: at 50 fps it is 0.02 seconds.
    frame(1.0 / runtime_.fps());
    last_ = std::chrono::steady_clock::now(); // the command's frames are not a stall of the game's own
}

// Saving needs a freshly drawn frame, so the game moves on by one step. draw() leaves the reason
// in shot_error_, and an empty text means the file was saved.
void WindowLoop::screenshot_now(const std::string& file) {
    shot_file_ = file;
    shot_error_.clear();
    console_frame();
    if (!shot_error_.empty()) throw CommandError(shot_error_);
}

void WindowLoop::answer(const std::string& line, bool echo_to_overlay) {
    in_command_ = true;
    auto reply = console_->execute(line);
    in_command_ = false;
    if (!reply) return;
    // Flushed at each reply, so a program reading the pipe gets it without waiting for a full
    // buffer.
    out_ << *reply << '\n' << std::flush;
    if (echo_to_overlay || overlay_.open()) overlay_.add_reply(line, *reply);
}

void WindowLoop::run_console_lines() {
    if (in_command_) return;
    if (auto line = overlay_.take_line()) overlay_line_ = std::move(line);
    if (overlay_line_) {
        const std::string line = std::move(*overlay_line_);
        overlay_line_.reset();
        answer(line, true);
    }
    // One script line a frame, so the window keeps drawing while a script runs; then the pipe.
    if (script_) {
        // Standard input is not read while a script is active, even in frames where the script has
        // no line ready.
        if (auto line = script_->next())
            answer(*line, false);
        else if (script_->closed())
            script_.reset();
        return;
    }
    while (auto line = stdin_.next()) {
        answer(*line, false);
        if (!running_) break;
    }
}

int WindowLoop::run() {
    while (running_ && !stop_requested()) {
        run_console_lines();
        if (!running_) break;
        const auto now = std::chrono::steady_clock::now();
        // A long stall, such as a dragged window, becomes one capped step instead of a jump in the
        // game.
        const double dt =
            std::min(std::chrono::duration<double>(now - last_).count(), Engine::kMaxFrameSeconds);
        last_ = now;
        frame(dt);
    }
    if (console_->any_failed()) exit_status_ = 1;
    return exit_status_;
}

int run_window(GameRuntime& runtime, const WindowOptions& options, AudioOutput& after, std::ostream& out,
               std::ostream& err) {
    keep_freed_heap_for_frames();
    WindowLoop loop(runtime, options, after, out);
    // Started after the loop is built, so the first scene already plays through the window's sound
    // device. A failed start is reported but the window still runs, which leaves the console
    // usable.
    if (!runtime.start()) err << "yearling: the first scene did not load; `log` tells why\n";
    return loop.run();
}

} // namespace yearling
