/*
 * Runs an SDL window with an OpenGL ES context and connects it to a world. open() builds SDL,
 * window, context, GL functions and renderer in that order; when a step fails, the destructor
 * frees what was made. attach() hooks the renderer, text measuring and the screen list into the
 * world's services, and detach() must take them out while both still live. Each frame,
 * pollEvents() turns window events into touches or answers to the quit question, takeInput() hands
 * the touches over with the key axes, and swap() shows the picture.
 */
#include "engine/backends/desktop/desktop.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_service.h"

#include "engine/screen/screen.h"

namespace engine {

namespace {
constexpr int64_t kMouseDevice = 0; // touch devices count from 1
}

DesktopBackend::DesktopBackend() = default;

// Undoes open() in reverse. Each step is checked because open() can stop halfway.
DesktopBackend::~DesktopBackend() {
    renderer_.reset(); // frees GL objects while the context lives
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {
/// The software GL driver takes and frees large vertex buffers for every draw. With glibc's
/// default policy each free gives the heap top back to the system and the next draw takes it
/// again (about ninety brk calls and their fresh pages a frame: half the main thread's time),
/// so the top of the heap is kept. Memory that was once in use stays mapped; that is all.
void keepHeapTop() {
#if defined(__GLIBC__)
    if (renderAsBefore()) return;
    // The initialiser of a function's static runs once, so opening a second window does not set
    // the policy again.
    static const bool done = [] {
        // Requests below 32 MiB now come from the heap. The heap's top is given back only above
        // 256 MiB free, and each growth asks for 16 MiB extra.
        mallopt(M_MMAP_THRESHOLD, 32 << 20); // big buffers from the heap, not a mapping each
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_TOP_PAD, 16 << 20);
        return true;
    }();
    (void)done;
#endif
}
} // namespace

bool DesktopBackend::open(const DesktopConfig& config, std::string& error) {
    keepHeapTop();
    quitOnEscape_ = config.quitOnEscape;
    // Touches and the mouse are told apart by us; SDL must not fake one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // These must be set before the window is created, because SDL chooses the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config.width), std::max(1, config.height), flags);
    if (!window_) {
        error = std::string("window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    const char* missing = nullptr;
    // Needs a current context, which SDL_GL_CreateContext has just provided.
    if (!gl::load(&SDL_GL_GetProcAddress, missing)) {
        error = std::string("OpenGL ES entry point missing: ") + (missing ? missing : "?");
        return false;
    }
    setVsync(config.vsync);
    logInfo("desktop: ", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)), " on ",
            reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->init(config.fontPath, error)) return false;
    // Passes the size on to the renderer, so it can run only once renderer_ exists.
    updateSize();
    return true;
}

void DesktopBackend::setVsync(bool on) {
    vsync_ = false;
    // SDL returns 0 when the driver accepts the interval, so vsync_ reports what is in force and
    // not what was asked for.
    if (on) vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
}

void DesktopBackend::updateSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // On a high-density display a 1280x720 window can have a 2560x1440 drawable. If SDL gives no
    // usable drawable size, the window size stands in.
    if (drawW_ <= 0 || drawH_ <= 0) drawW_ = winW_, drawH_ = winH_;
    renderer_->setDrawableSize(drawW_, drawH_);
    if (world_) world_->input.screenSize = drawableSize();
}

void DesktopBackend::attach(World& world) {
    world_ = &world;
    world.input.screenSize = drawableSize();
    auto* render = world.service<RenderService>();
    if (!render) {
        logError("desktop: the world has no render service; nothing will draw");
        return;
    }
    render->setBackend(renderer_.get());
    if (auto* layer = world.service<ScreenLayer>()) {
        GlRenderer* r = renderer_.get();
        // Layout then measures with the same glyph widths that drawing uses. The function holds a
        // bare pointer to the renderer, so detach() has to clear it before the renderer goes.
        layer->setTextMeasure([r](std::string_view text, float px) { return r->measureText(text, px); });
    }
    // While the question is closed, the layer's own list is passed on without a copy. While it is
    // open, the list is copied into prompted_ and the question added on top. prompted_ is a member
    // because the pointer returned must outlive this call.
    render->setScreenSource([this](World& w) -> const ScreenDrawList* {
        auto* l = w.service<ScreenLayer>();
        if (!quit_.isOpen()) return l ? &l->drawList() : nullptr;
        // Without a screen layer the list starts empty, so the question can still be shown.
        prompted_ = l ? l->drawList() : ScreenDrawList{};
        prompted_.screenSize = w.input.screenSize;
        quit_.addTo(prompted_);
        return &prompted_;
    });
}

void DesktopBackend::detach(World& world) {
    if (auto* render = world.service<RenderService>()) {
        render->setBackend(nullptr);
        render->setScreenSource(nullptr);
    }
    if (auto* layer = world.service<ScreenLayer>()) layer->setTextMeasure(nullptr);
    // Detaching some other world leaves the attached one in place.
    if (world_ == &world) world_ = nullptr;
}

// Empties the whole queue even after a quit event, and reports the result once at the end.
bool DesktopBackend::pollEvents() {
    bool open = true;
    // Window units to drawable pixels, y flipped to start at the bottom.
    auto toPixels = [this](int x, int y) {
        // With a 1280x720 window and a 2560x1440 drawable, a click at (100, 50) becomes x = 200
        // and y = 1440 - 100 = 1340.
        const float sx = winW_ > 0 ? float(drawW_) / float(winW_) : 1, sy = winH_ > 0 ? float(drawH_) / float(winH_) : 1;
        return Vec2(float(x) * sx, float(drawH_) - float(y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) updateSize();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may happen outside the window and never arrive, so held fingers and
                // the mouse button are dropped here. Their later motion and release events are
                // then ignored.
                touches_.cancelAll();
                touchDevices_.clear();
                mouseDown_ = false;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            break;
        case SDL_KEYDOWN: {
            // Key repeats are skipped, so holding Escape counts as one press.
            if (!quitOnEscape_ || e.key.repeat) break;
            const SDL_Keycode k = e.key.keysym.sym;
            const QuitPrompt::Key key = k == SDLK_ESCAPE                                       ? QuitPrompt::Key::Escape
                                        : k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_y ? QuitPrompt::Key::Confirm
                                        : k == SDLK_n                                          ? QuitPrompt::Key::Refuse
                                                                                               : QuitPrompt::Key::Other;
            if (quit_.key(key) == QuitPrompt::Verdict::Quit) open = false;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (quit_.isOpen()) { // the question takes the click; the game never sees it
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    quit_.click(toPixels(e.button.x, e.button.y), drawableSize()) == QuitPrompt::Verdict::Quit)
                    open = false;
                break;
            }
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                touches_.down(kMouseDevice, toPixels(e.button.x, e.button.y));
                mouseDown_ = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) touches_.move(kMouseDevice, toPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // mouseDown_ is false when the press went to the quit question or was dropped on focus
            // loss, so such a release does not reach the tracker.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                touches_.up(kMouseDevice, toPixels(e.button.x, e.button.y));
                mouseDown_ = false;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const std::pair<int64_t, int64_t> key{int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId)};
            // SDL gives finger positions as 0..1 from the top left. (0.25, 0.25) on a 1920x1080
            // drawable becomes (480, 810).
            const Vec2 p{e.tfinger.x * float(drawW_), (1 - e.tfinger.y) * float(drawH_)};
            if (e.type == SDL_FINGERDOWN) {
                if (quit_.isOpen()) {
                    if (quit_.click(p, drawableSize()) == QuitPrompt::Verdict::Quit) open = false;
                    break;
                }
                // Each press gets a new number, so a finger id that SDL uses again is not taken
                // for the earlier touch. The count starts at 1 and so stays clear of the mouse's
                // 0.
                const int64_t device = nextTouchDevice_++;
                touchDevices_[key] = device;
                touches_.down(device, p);
            } else if (auto it = touchDevices_.find(key); it != touchDevices_.end()) {
                if (e.type == SDL_FINGERMOTION) touches_.move(it->second, p);
                else {
                    touches_.up(it->second, p);
                    touchDevices_.erase(it);
                }
            }
            break;
        }
        default: break;
        }
    }
    return open;
}

InputFrame DesktopBackend::takeInput(double now) {
    InputFrame f;
    f.touches = touches_.frame(now);
    // SDL refreshes this array when events are pumped, so pollEvents() should run earlier in the
    // frame. Scancodes name key positions, which keeps WASD in place on other keyboard layouts.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto held = [keys](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
    const float h = (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) - (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f);
    const float v = (held(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f) - (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f);
    // Opposite keys held together cancel to 0, and an axis at 0 is left out of the map.
    if (h != 0) f.rawAxes["Horizontal"] = h;
    if (v != 0) f.rawAxes["Vertical"] = v;
    return f;
}

void DesktopBackend::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

double DesktopBackend::seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

double DesktopBackend::peakMemoryMb() {
    // The figure follows the six characters of "VmHWM:" and is in kB; strtod skips the blanks
    // before it and stops at the unit. 204800 kB gives 200.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

} // namespace engine
