#pragma once
// The desktop host: a portrait, resizable, high-DPI window, the frame loop (one frame step, and a
// desktop loop that sleeps in the event queue until the next frame is due), pointer input, the
// mixer audio, and clean shutdown on window close (Escape is the game's back input). Also the
// offscreen path for screenshots and tests, which draws through the same renderer into a surface
// with no display at all.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/Viewport.h"

struct SDL_Surface;

namespace eng {

class Engine;

struct HostOptions {
    int width = 540, height = 960;  // window size (window units; pixels may be more on high DPI)
    std::string title = "TileTrio";
    bool audio = true;
    bool exitAfterFirstFrame = false;  // prints the time from process start to that frame
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

class SdlHost {
  public:
    // Throws std::runtime_error when no window can be opened (no display).
    explicit SdlHost(const HostOptions& options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    int drawableWidth() const;
    int drawableHeight() const;
    // The game's screen within the drawable pixels: the whole window between 9:21 and 3:4, else a
    // centred column or band (GameAreaIn); its size is the engine's screen size.
    GameArea gameArea() const;
    // Runs frames until the window is closed: Step, then WaitForNextFrame.
    void Run(Engine& engine);
    // One frame, without waiting: events, update, and drawing and presenting only what changed
    // since the last frame presented (a still screen costs no drawing at all). False once the
    // player asked to quit. A loop that paces itself (a browser's) calls this alone.
    bool Step(Engine& engine);
    // Sleeps until the next frame is due (the engine's target frame rate), handling the events
    // that arrive meanwhile; returns at once when a frame is already due or the player quit.
    void WaitForNextFrame(Engine& engine);
    // Step, then WaitForNextFrame. False once the player asked to quit.
    bool RunFrame(Engine& engine);
    // Frames presented so far, and the pixels of the last one that were drawn again.
    long presentedFrames() const;
    long lastDrawnPixels() const;

    // Asks the window for a new size (as a player dragging its border would); the change
    // arrives as a window event in a following frame.
    void ResizeWindow(int width, int height);

    // Called after the drawable size changed and the viewport was synchronised.
    std::function<void(Engine&)> onResize;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One frame as every host runs it: the screen size in (the scene is walked only when it
// changed), then Tick.
void StepFrame(Engine& engine, int pixelWidth, int pixelHeight, double realDeltaSeconds);

// Draws the scene as it is now into a new RGBA surface through the software renderer (the
// caller frees it with SDL_FreeSurface), the game in its GameAreaIn of the surface as a window
// shows it. Needs no display.
SDL_Surface* RenderOffscreen(Engine& engine, int pixelWidth, int pixelHeight);

// Runs the engine in 1/60 s frames (its screen the GameAreaIn of the picture) until `atSeconds`
// of real time have passed (at least one frame), then saves that frame as a PNG. `beforeFrame`,
// when set, is called with the real time before each frame (to queue input). Throws
// std::runtime_error on failure.
void SaveScreenshot(Engine& engine, int pixelWidth, int pixelHeight, double atSeconds,
                    const std::string& pngFile,
                    const std::function<void(double)>& beforeFrame = nullptr);

// The UI font every Text uses.
std::string UiFontFile();

}  // namespace eng
