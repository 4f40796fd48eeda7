#include "app/window/gl_window.hpp"

#include <epoxy/gl.h>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include "app/window/window_error.hpp"

namespace yearling {

namespace {

// Under the address sanitizer only: the GL driver is unloaded when the window closes, and then the leak
// report at exit cannot name it, so the narrow suppressions in tests/window/lsan.supp could not match.
// Pinning the loaded driver keeps its name on the report.
void pin_gl_driver() {
#ifdef __SANITIZE_ADDRESS__
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

GlWindow::GlWindow(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer in the window: the 3D view has its own off-screen one, and a software rasteriser
    // takes its fast path for a plain textured rectangle (the view copied or stretched over the window)
    // only on a framebuffer without one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw WindowError("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    pin_gl_driver();
    SDL_GL_SetSwapInterval(1);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

glm::ivec2 GlWindow::drawable_size() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::vec2 GlWindow::pixels_per_point() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 pixels = drawable_size();
    if (w <= 0 || h <= 0) return glm::vec2(1.0f);
    return {static_cast<float>(pixels.x) / static_cast<float>(w),
            static_cast<float>(pixels.y) / static_cast<float>(h)};
}

void GlWindow::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace yearling
