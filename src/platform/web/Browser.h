#pragma once
// The browser build's side of the host: the animation-frame loop, the persistent storage behind
// the data directory, and the figures the page reads. Only the WebAssembly build compiles it.
#include <functional>

namespace eng {

// Runs `frame` on every animation frame of the page until it returns false, and returns at
// once: the browser paces the frames, nothing sleeps. The first frame tells the page (which
// hides its loading bar then).
void RunInBrowser(std::function<bool()> frame);

// Copies the data directory (mounted from IndexedDB before main) back to IndexedDB. Copies do
// not overlap: a request during a copy starts one more when it is done. Used after every
// committed preferences write.
void SyncBrowserStorage();

// The mean time the frame function took over the frames since the previous call, in ms.
double TakeMeanFrameMs();

}  // namespace eng
