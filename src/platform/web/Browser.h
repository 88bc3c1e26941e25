#pragma once
// The browser build's side of the host: the animation-frame loop, the persistent storage behind
// the data directory, and the figures the page reads. Only the WebAssembly build compiles it.
#include <functional>

namespace eng {

// Runs `frame` on every animation frame of the page until it returns false, and returns at
// once: the browser paces the frames, nothing sleeps. The first frame tells the page (which
// hides its loading bar then).
void RunInBrowser(std::function<bool()> frame);

// Starts copying the files of the data directory (filled from IndexedDB before main) that
// changed since their last copy back to IndexedDB, at once, in one transaction. Used after every
// committed preferences write; a copy that fails is told to the player once and is part of the
// next one.
void SyncBrowserStorage();

// Asks the browser to keep the page's storage when it runs short of space (once there is
// progress worth keeping).
void AskToKeepBrowserStorage();

// The mean time the frame function took over the frames since the previous call, in ms.
double TakeMeanFrameMs();

}  // namespace eng
