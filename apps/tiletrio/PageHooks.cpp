#include "PageHooks.h"

#include <emscripten.h>

#include <string>

#include "GameSession.h"
#include "Snapshot.h"
#include "Targets.h"
#include "platform/PrefsStore.h"
#include "platform/web/Browser.h"
#include "progress/Config.h"
#include "shell/LoadSceneManager.h"

namespace {

GameSession* page = nullptr;  // the one game of the page; never destroyed

// The text handed to the page; valid until the next hook call.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

// After every committed write the changed files go to IndexedDB at once. Once the player has
// won a level there is progress worth keeping, and the browser is asked not to evict it.
void AfterCommit() {
    eng::SyncBrowserStorage();
    static bool askedToKeep = false;
    if (!askedToKeep && Config::currLevel > 1) {
        askedToKeep = true;
        eng::AskToKeepBrowserStorage();
    }
}

}  // namespace

void PreparePage() {
    // MEMFS has no shared memory for a WAL journal; each commit is copied to IndexedDB.
    eng::PrefsStore::SetPlatform({"DELETE", AfterCommit});
    // The loading screen's bar goes on from where the page's bar (the download) stopped.
    LoadSceneManager::barStart =
        static_cast<float>(EM_ASM_DOUBLE({ return Module.loadingShare || 0; }));
}

// The page's side of ShowStartFailure (web/page.js).
EM_JS(void, tiletrio_page_failed, (const char* what), {
    if (Module.tiletrio) Module.tiletrio.failed(UTF8ToString(what));
});

void ShowStartFailure(const std::string& what) {
    tiletrio_page_failed(what.c_str());
}

void RunInPage(std::unique_ptr<GameSession> session) {
    page = session.release();
    eng::RunInBrowser([] { return page->host->Step(page->engine); });
    // Toasts the page holds for the player (storage it cannot use) are shown from now on.
    EM_ASM({ Module.tiletrio.started(); });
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
            // The game's screen may be a column or band of the canvas.
            const eng::GameArea area = page->host->gameArea();
            out["x"] = p->x + static_cast<float>(area.x);
            out["y"] = p->y + static_cast<float>(area.y);
            return Answer(out.dump());
        }
    }
    out["error"] = error;
    return Answer(out.dump());
}

EMSCRIPTEN_KEEPALIVE double tiletrio_frame_ms() {
    return eng::TakeMeanFrameMs();
}

// A toast from the page ("Progress cannot be saved").
EMSCRIPTEN_KEEPALIVE void tiletrio_notice(const char* text) {
    if (page && page->boot) page->boot->Notify(text);
}

// The browser's back button: the same press as Escape on the desktop.
EMSCRIPTEN_KEEPALIVE void tiletrio_back() {
    if (page) page->engine.back.Press();
}

}  // extern "C"
