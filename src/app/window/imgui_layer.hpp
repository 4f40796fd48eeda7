#pragma once
// ImguiLayer: Dear ImGui's context with its SDL2 back end and our own OpenGL drawing of it (ImguiLayerGl),
// for the game UI, console and help.
#include <memory>

#include <SDL.h>

#include "app/window/imgui_layer_gl.hpp"
#include "app/window/ui_fonts.hpp"

namespace yearling {

class GlWindow;

class ImguiLayer {
public:
    explicit ImguiLayer(GlWindow& window);
    ~ImguiLayer();
    ImguiLayer(const ImguiLayer&) = delete;
    ImguiLayer& operator=(const ImguiLayer&) = delete;

    bool handle(const SDL_Event& event); // true when ImGui keeps the event (the console has the keyboard)
    void begin_frame(float ui_scale);    // rebuilds the fonts first when the scale moved
    void end_frame();                    // draws everything queued this frame
    const UiFonts& fonts() const { return fonts_; }
    bool wants_keyboard() const;
    bool wants_mouse() const;

private:
    UiFonts fonts_;
    std::unique_ptr<ImguiLayerGl> gl_;
};

} // namespace yearling
