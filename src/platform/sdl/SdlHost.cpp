#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/Viewport.h"
#include "platform/sdl/AddOnLibraries.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng {

namespace {
constexpr int kMinWidth = 270, kMinHeight = 480;

// Whether the GL renderer runs on Mesa's software rasteriser (no graphics card).
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const auto* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Whether the machine shows no graphics device at all (no DRM render node, no vendor device):
// then the GL stack would only load a software rasteriser.
bool NoGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const char* dir : {"/dev/dri"})
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}

// SDL's own software renderer, for machines whose GL would be a software rasteriser: it costs
// about 100 MB less and draws faster there. An explicit SDL_RENDER_DRIVER wins.
void PreferSoftwareRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The sprites of every picture of the scene, shown or not (popups are built hidden).
std::vector<const Sprite*> SpritesOfScene(const Engine& engine) {
    std::vector<const Sprite*> out;
    for (const Image* i : engine.FindObjectsOfType<Image>(true))
        if (i->sprite) out.push_back(i->sprite.get());
    for (const SpriteRenderer* r : engine.FindObjectsOfType<SpriteRenderer>(true))
        if (const SpritePtr& sprite = r->sprite) out.push_back(sprite.get());
    return out;
}

}  // namespace

std::string UiFontFile() {
    return Resources::FilePath("fonts/ui-bold", ".ttf");
}

void StepFrame(Engine& engine, int w, int h, double dt) {
    // Cameras and canvases made later take the size when they wake.
    if (w != engine.input.screenWidth || h != engine.input.screenHeight) SyncViewport(engine, w, h);
    engine.Tick(dt);
}

struct SdlHost::Impl {
    HostOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    DrawList list;
    PointerSpace space;
    bool audio = false;
    long frames = 0, presented = 0, drawnPixels = 0;
    Uint64 lastFrameStart = 0;
    // TILETRIO_FRAME_LOG=FILE: one line a frame (start in ms since the first, whether it was
    // presented, the pixels drawn), for measuring frame rates and gaps from outside.
    std::FILE* frameLog = nullptr;
    Uint64 firstFrameStart = 0;
    std::string readAheadScene;  // the scene whose pictures were last read ahead
    // Set by events, taken by the next frame.
    bool quit = false, resized = false, redrawAll = true;

    void OpenWindow() {
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::string err = SDL_GetError();
            SDL_Quit();
            throw std::runtime_error("cannot open a window: " + err);
        }
        SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    }
    GameArea area;  // the game's screen within the drawable pixels
    void ReadSizes() {
        SDL_GetWindowSize(window, &space.windowWidth, &space.windowHeight);
        SDL_GetRendererOutputSize(renderer, &space.drawableWidth, &space.drawableHeight);
        area = GameAreaIn(space.drawableWidth, space.drawableHeight);
    }
    // Pointer positions from the drawable's pixels into the game's screen.
    Vec2 ToGame(Vec2 p) const {
        return {p.x - static_cast<float>(area.x), p.y - static_cast<float>(area.y)};
    }
    void Handle(const SDL_Event& ev, Engine& engine) {
#ifndef __EMSCRIPTEN__  // a page is closed by the browser, not by the game
        if (ev.type == SDL_QUIT) quit = true;
#endif
        // Escape is the back button: it closes the topmost popup or pauses, never the window.
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE && !ev.key.repeat)
            engine.back.Press();
        if (ev.type == SDL_WINDOWEVENT) {
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized = true;
            // The window's pixels were lost or never shown: draw everything again.
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED)
                redrawAll = true;
        }
        if (auto p = TranslatePointer(ev, space)) {
            p->screen = ToGame(p->screen);
            engine.input.Push(*p);
        }
        if (auto w = TranslateWheel(ev, space)) {
            w->screen = ToGame(w->screen);
            engine.input.Push(*w);
        }
    }
    // Shows the drawn areas: on the software renderer only those areas of the window surface,
    // else the whole frame.
    void Present(const std::vector<PixelRect>& areas) {
        ++presented;
        drawnPixels = 0;
        for (const PixelRect& a : areas) drawnPixels += a.Area();
        if (draw->drawsAreas()) {
            std::vector<SDL_Rect> rects;
            for (const PixelRect& a : areas) rects.push_back({a.x, a.y, a.w, a.h});
            SDL_RenderFlush(renderer);
            if (SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size())) == 0) return;
            redrawAll = true;  // the surface was replaced: draw it whole next time
        }
        SDL_RenderPresent(renderer);
    }
};

SdlHost::SdlHost(const HostOptions& options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = options;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is a touch, never also a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    // Without a display SDL falls back to a driver that shows nothing; a window nobody can see
    // would run for good. Asked for by name (SDL_VIDEODRIVER), such a driver is meant.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw std::runtime_error(
            "no display found (neither DISPLAY nor WAYLAND_DISPLAY leads to one), so no window "
            "can open. Without a display, --screenshot FILE --at SECONDS draws a picture, and "
            "tiletrio-driver plays the game by commands");
    }
    const bool chooseRenderer = !SDL_getenv("SDL_RENDER_DRIVER");
    if (chooseRenderer && NoGraphicsDevice()) PreferSoftwareRenderer();
    m.OpenWindow();
    m.renderer =
        SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (chooseRenderer && m.renderer && OnSoftwareGl(m.renderer)) {
        // A graphics device whose GL still ends on a software rasteriser: start again without.
        SDL_DestroyRenderer(m.renderer);
        SDL_DestroyWindow(m.window);
        PreferSoftwareRenderer();
        m.OpenWindow();
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(m.window);
        SDL_Quit();
        throw std::runtime_error("cannot create a renderer: " + err);
    }
    m.draw = std::make_unique<SdlRenderer>(m.renderer, UiFontFile());
    m.ReadSizes();
    if (const char* log = SDL_getenv("TILETRIO_FRAME_LOG"); log && *log)
        m.frameLog = std::fopen(log, "w");
    // The device opens after the first frame is on screen (see Step).
    if (options.audio) InstallPendingMixerAudio();
}

SdlHost::~SdlHost() {
    Impl& m = *impl_;
    if (m.frameLog) std::fclose(m.frameLog);
    if (m.audio) ShutdownMixerAudio();
    if (m.options.audio) Audio::SetBackend(nullptr);  // no stand-in outlives the host
    m.draw.reset();
    SDL_DestroyRenderer(m.renderer);
    SDL_DestroyWindow(m.window);
    SDL_Quit();
}

int SdlHost::drawableWidth() const {
    return impl_->space.drawableWidth;
}
int SdlHost::drawableHeight() const {
    return impl_->space.drawableHeight;
}
GameArea SdlHost::gameArea() const {
    return impl_->area;
}

void SdlHost::ResizeWindow(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
}

long SdlHost::presentedFrames() const {
    return impl_->presented;
}
long SdlHost::lastDrawnPixels() const {
    return impl_->drawnPixels;
}

void SdlHost::Run(Engine& engine) {
    while (Step(engine)) WaitForNextFrame(engine);
}

bool SdlHost::RunFrame(Engine& engine) {
    if (!Step(engine)) return false;
    WaitForNextFrame(engine);
    return true;
}

bool SdlHost::Step(Engine& engine) {
    Impl& m = *impl_;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) m.Handle(ev, engine);
    if (m.quit) return false;
    if (m.resized) {
        m.resized = false;
        m.redrawAll = true;
        m.ReadSizes();
        SyncViewport(engine, m.area.width, m.area.height);
        if (onResize) onResize(engine);
    }

    const int fps = engine.time.targetFrameRate;
    const double dt =
        m.frames == 0 ? 1.0 / (fps > 0 ? fps : 60) : double(frameStart - m.lastFrameStart) / freq;
    m.lastFrameStart = frameStart;
    StepFrame(engine, m.area.width, m.area.height, dt);
    m.list.Build(engine, m.area.width, m.area.height,
                 {static_cast<float>(m.area.x), static_cast<float>(m.area.y)});
    const std::vector<PixelRect>& areas = m.draw->DrawChanges(m.list, m.redrawAll);
    m.redrawAll = false;
    if (!areas.empty()) m.Present(areas);
    // When a scene starts, and now and then (a screen builds more), its pictures not drawn yet
    // are read ahead; not in the first frames (the picture library opens with the loading
    // screen).
    if (m.frames >= 30 && (engine.activeScene() != m.readAheadScene || m.frames % 300 == 30)) {
        m.readAheadScene = engine.activeScene();
        m.draw->ReadAhead(SpritesOfScene(engine));
    }
    if (m.frameLog) {
        if (m.frames == 0) m.firstFrameStart = frameStart;
        std::fprintf(m.frameLog, "%.3f %d %ld\n",
                     double(frameStart - m.firstFrameStart) * 1000 / freq, areas.empty() ? 0 : 1,
                     areas.empty() ? 0 : m.drawnPixels);
    }

    if (m.frames++ == 0 && m.options.exitAfterFirstFrame) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  m.options.processStart)
                            .count();
        std::printf("first frame presented %.1f ms after process start\n", ms);
        std::fflush(stdout);
        return false;
    }
    // The sound device opens once the first frame is on screen (it can take a tenth of a
    // second without a sound card); the stand-in backend hands over the music request.
    if (m.frames == 1 && m.options.audio && !m.audio) m.audio = InstallMixerAudio();
    return true;
}

void SdlHost::WaitForNextFrame(Engine& engine) {
    Impl& m = *impl_;
    const int fps = engine.time.targetFrameRate;
    if (fps <= 0) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 due = m.lastFrameStart + static_cast<Uint64>(freq / fps);
    // Sleep in the event queue: input is handled as it comes, the next frame starts on time.
    while (!m.quit) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        const int ms = static_cast<int>(double(due - now) * 1000 / freq);
        if (ms < 1) return;
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, ms)) m.Handle(ev, engine);
    }
}

SDL_Surface* RenderOffscreen(Engine& engine, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlRenderer draw(renderer, UiFontFile());
        DrawList list;
        const GameArea area = GameAreaIn(w, h);
        SyncViewport(engine, area.width, area.height);
        list.Build(engine, area.width, area.height,
                   {static_cast<float>(area.x), static_cast<float>(area.y)});
        draw.Draw(list);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

void SaveScreenshot(Engine& engine, int w, int h, double atSeconds, const std::string& file,
                    const std::function<void(double)>& beforeFrame) {
    constexpr double kStep = 1.0 / 60;
    do {
        if (beforeFrame) beforeFrame(engine.time.realtimeSinceStartup);
        const GameArea area = GameAreaIn(w, h);
        StepFrame(engine, area.width, area.height, kStep);
    } while (engine.time.realtimeSinceStartup + 1e-9 < atSeconds);
    const ImageLibrary* images = Images();
    if (!images)
        throw std::runtime_error("cannot write " + file + ": SDL2_image could not be opened");
    SDL_Surface* surface = RenderOffscreen(engine, w, h);
    if (!surface) throw std::runtime_error(std::string("cannot draw offscreen: ") + SDL_GetError());
    const int rc = images->SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + file + ": " + SDL_GetError());
}

}  // namespace eng
