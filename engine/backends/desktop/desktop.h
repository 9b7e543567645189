// The desktop backend: an SDL2 window with an OpenGL ES 3.0 context, the GL renderer, and the
// translation of mouse, touch and keyboard events into the engine's input frames.
//
//   mouse left button   finger 0 (pixels, origin bottom left)
//   SDL touch points    fingers (the next free ids)
//   WASD / arrow keys   raw axes "Horizontal" and "Vertical" (-1..1)
//   window size         world.input.screenSize (drawable pixels)
//   Escape              asks before quitting (quit_prompt.h)
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/quit_prompt.h"
#include "engine/backends/touch_tracker.h"
#include "engine/core/input.h"

struct SDL_Window;

namespace engine {

class World;

struct DesktopConfig {
    int width = 1280, height = 720; ///< window size in screen units
    bool fullscreen = false;        ///< desktop-sized borderless fullscreen
    bool vsync = true;              ///< swap at the display refresh
    bool quitOnEscape = true; ///< after asking
    std::string title = "Hagwen";
    std::string fontPath;           ///< empty: DejaVu Sans
};

class DesktopBackend {
public:
    DesktopBackend();
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// Opens the window and the GL context and sets up the renderer. False with the reason.
    bool open(const DesktopConfig& config, std::string& error);
    /// Draws this world (detach it before the world goes): attaches the renderer to its render service, the font metrics to its
    /// screen layer, and the window size to its input.
    void attach(World& world);
    void detach(World& world);

    /// Drains the window's events. False once the window was closed (or quitting on Escape was
    /// confirmed).
    bool pollEvents();
    /// The question asked on Escape; drawn over the game while open.
    const QuitPrompt& quitPrompt() const { return quit_; }
    /// Input of the frame that starts at `now` seconds (touches and key axes).
    InputFrame takeInput(double now);
    Vec2 drawableSize() const { return {float(drawW_), float(drawH_)}; }
    void swap();
    /// Whether the context swaps at the display refresh.
    bool vsyncActive() const { return vsync_; }
    void setVsync(bool on);
    GlRenderer& renderer() { return *renderer_; }
    /// Seconds on a monotonic clock (frame timing only; never game state).
    static double seconds();
    /// Peak resident memory of this process in MB (0 where /proc is not there); for figures.
    static double peakMemoryMb();

private:
    void updateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    TouchTracker touches_;
    QuitPrompt quit_;
    ScreenDrawList prompted_; // the screen layer's list with the question on top
    std::map<std::pair<int64_t, int64_t>, int64_t> touchDevices_; // (SDL touch, finger) -> tracker device
    int64_t nextTouchDevice_ = 1;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    bool quitOnEscape_ = true;
    bool sdlStarted_ = false;
    bool vsync_ = false;
    bool mouseDown_ = false;
    World* world_ = nullptr;
};

} // namespace engine
