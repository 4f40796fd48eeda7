/*
 * Ties ImGui's context and its SDL back end to the life of one object and brackets each UI frame.
 * Events go in through handle, begin_frame opens the frame, callers queue their widgets, and
 * end_frame hands the result to ImguiLayerGl.
 */
#include "app/window/imgui_layer.hpp"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/window/gl_window.hpp"

namespace yearling {

ImguiLayer::ImguiLayer(GlWindow& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 10.0f;
    style.FrameRounding = 6.0f;
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
    gl_ = std::make_unique<ImguiLayerGl>();
    // Draws with a base vertex, so a list may pass 65 536 vertices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

ImguiLayer::~ImguiLayer() {
    // The reverse of the constructor's order: the SDL back end keeps its data in the context, so
    // the context goes last.
    gl_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImguiLayer::handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    return false;
}

void ImguiLayer::begin_frame(float ui_scale) {
    // ImGui locks the font atlas during a frame, so a rebuild and its upload come before NewFrame.
    if (fonts_.needs_rebuild(ui_scale)) {
        fonts_.build(ui_scale);
        gl_->upload_fonts();
    }
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImguiLayer::end_frame() {
    ImGui::Render();
    gl_->render(*ImGui::GetDrawData());
}

bool ImguiLayer::wants_keyboard() const {
    return ImGui::GetIO().WantCaptureKeyboard;
}

bool ImguiLayer::wants_mouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

} // namespace yearling
