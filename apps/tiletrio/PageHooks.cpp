#include "PageHooks.h"

#include <emscripten.h>

#include <string>

#include "GameSession.h"
#include "Snapshot.h"
#include "Targets.h"
#include "platform/PrefsStore.h"
#include "platform/web/Browser.h"

namespace {

GameSession* page = nullptr;  // the one game of the page; never destroyed

// The text handed to the page; valid until the next hook call.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

void PreparePage() {
    // MEMFS has no shared memory for a WAL journal; each commit is copied to IndexedDB.
    eng::PrefsStore::SetPlatform({"DELETE", eng::SyncBrowserStorage});
}

void RunInPage(std::unique_ptr<GameSession> session) {
    page = session.release();
    eng::RunInBrowser([] { return page->host->Step(page->engine); });
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tiletrio_state() {
    if (!page) return Answer("{}");
    return Answer(BuildSnapshot(page->engine, page->engine.time.realtimeSinceStartup, {}).dump());
}

// Canvas pixels of an active object named by a path suffix, or of a board tile when `tile` is
// set: {"x":..,"y":..} or {"error":".."}.
EMSCRIPTEN_KEEPALIVE const char* tiletrio_point(const char* name, int tile) {
    if (!page) return Answer(R"({"error":"the game has not started"})");
    const Target target = tile ? ResolveTile(page->engine, name) : ResolvePath(page->engine, name);
    nlohmann::json out;
    std::string error = target.error;
    if (target.object) {
        if (auto p = ScreenPointOf(page->engine, *target.object, error)) {
            out["x"] = p->x;
            out["y"] = p->y;
            return Answer(out.dump());
        }
    }
    out["error"] = error;
    return Answer(out.dump());
}

EMSCRIPTEN_KEEPALIVE double tiletrio_frame_ms() {
    return eng::TakeMeanFrameMs();
}

}  // extern "C"
