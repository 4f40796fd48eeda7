#pragma once
// GlWindow: the SDL window with its OpenGL 3.3 core context (vsync on, high-DPI aware, resizable, no depth
// buffer of its own).
// Owns SDL's video and game controller subsystems for its lifetime.
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace yearling {

class GlWindow {
public:
    GlWindow(const std::string& title, int width, int height); // throws WindowError
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    glm::ivec2 drawable_size() const;   // pixels of the GL framebuffer
    glm::vec2 pixels_per_point() const; // drawable pixels per window coordinate (2 on a doubled display)
    void toggle_fullscreen();
    void swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace yearling
