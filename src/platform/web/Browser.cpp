/*
 * Hands the game's frame function to the browser's main loop and measures how long it takes.
 * RunInBrowser fills the one shared Loop, OneFrame adds to its totals and TakeMeanFrameMs reads
 * and clears them.
 */
#include "platform/web/Browser.h"

#include <emscripten.h>

#include <utility>

namespace eng {
namespace {

struct Loop {
    std::function<bool()> frame;
    bool firstShown = false;
    double spentMs = 0;
    long frames = 0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void OneFrame() {
    Loop& loop = TheLoop();
    const double start = emscripten_get_now();
    const bool more = loop.frame();
    loop.spentMs += emscripten_get_now() - start;
    ++loop.frames;
    if (!loop.firstShown) {
        loop.firstShown = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
    if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void RunInBrowser(std::function<bool()> frame) {
    // Stored before the loop starts: the loop takes a plain function, which finds the closure
    // through TheLoop.
    TheLoop().frame = std::move(frame);
    // 0 frames per second: on the page's animation frames. Returns to the caller.
    emscripten_set_main_loop(OneFrame, 0, 0);
}

void SyncBrowserStorage() {
    EM_ASM({
        if (Module.syncStorage) Module.syncStorage();
    });
}

void AskToKeepBrowserStorage() {
    EM_ASM({
        if (Module.keepStorage) Module.keepStorage();
    });
}

double TakeMeanFrameMs() {
    Loop& loop = TheLoop();
    // 30 ms over 2 frames gives 15; without frames the mean is 0.
    const double mean = loop.frames ? loop.spentMs / double(loop.frames) : 0;
    loop.spentMs = 0;
    loop.frames = 0;
    return mean;
}

}  // namespace eng
