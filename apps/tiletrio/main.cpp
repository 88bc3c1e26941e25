// The game on the desktop: a window, or with --screenshot one frame drawn offscreen into a PNG.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

#include "Args.h"
#include "DevPopup.h"
#include "GameSession.h"
#include "ScratchDataDir.h"
#include "Targets.h"
#include "layout/GameBoot.h"
#include "layout/LongLivedServices.h"
#include "layout/MonetisationServices.h"
#include "layout/PluginStandIns.h"
#include "layout/StartScenes.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/android/DesktopPlugin.h"
#include "platform/sdl/SdlHost.h"
#include "progress/Config.h"
#include "shell/PreLoadScenManager.h"
#include "ui/ScreenFitting.h"

#ifdef __EMSCRIPTEN__
#include "PageHooks.h"
#endif

namespace {
// Taken while the program starts, before main: the start of the first-frame measurement.
const auto kProcessStart = std::chrono::steady_clock::now();

int Play(const GameArgs& args) {
    eng::Log::SetEnabled(args.log);
#ifdef __EMSCRIPTEN__
    PreparePage();  // before the store opens: it keeps its file in the page's storage
#endif
    // On the heap: in the browser the frames run after this function has returned.
    auto session = std::make_unique<GameSession>();
    eng::Engine& engine = session->engine;
    std::unique_ptr<eng::SdlHost>& host = session->host;
    if (args.screenshot) {
        // The picture shows the window's game area: a column in a picture wider than 3:4.
        const eng::GameArea area = eng::GameAreaIn(args.width, args.height);
        engine.input.screenWidth = area.width;
        engine.input.screenHeight = area.height;
    } else {
        eng::HostOptions opts;
        opts.width = args.width;
        opts.height = args.height;
        opts.exitAfterFirstFrame = args.exitAfterFirstFrame;
        opts.processStart = kProcessStart;
        host = std::make_unique<eng::SdlHost>(opts);
        engine.input.screenWidth = host->gameArea().width;
        engine.input.screenHeight = host->gameArea().height;
        host->onResize = RefitScreen;
    }

    GameBootOptions boot;
    if (args.dataDir) boot.dataDir = *args.dataDir;
    // A development run plays on a copy: the player's save is left as it was.
    if (args.scene.starts_with("Showcase/") || args.popup || args.screenshot) {
        session->scratch = std::make_unique<ScratchDataDir>(eng::DataDir::Locate(boot.dataDir));
        boot.dataDir = session->scratch->path();
    }
    if (args.levelsDir) boot.levelsDir = *args.levelsDir;
    boot.seed = args.seed;
    session->boot = std::make_unique<GameBoot>(engine, boot);
    if (args.level) {
        Config::isSelectLevel = true;
        Config::currSelectLevel = *args.level;
    }
    PreLoadScenManager::keepLog = args.log;
    const std::string scene = !args.scene.empty()
                                  ? args.scene
                                  : (args.level || args.popup ? std::string("Play") : kStartScene);
    if (!engine.HasScene(scene)) throw std::runtime_error("no scene named " + scene);
    engine.onSceneLoaded.push_back(FitNewScene);
    // The phone's plugin is stood in for in-process: its adverts take a second to load and show
    // as stand-in dialogs above the game.
    eng::JavaInterop::Install(std::make_unique<eng::DesktopPlugin>(DesktopPluginSettings(1.0),
                                                                   MakePluginStandInStage(engine)));
    eng::ConnectJavaInterop(engine);
    // The start scene creates the long-lived services; a run that skips it needs them too.
    if (scene != kStartScene) CreateLongLivedServices(engine);
    engine.LoadSceneImmediate(scene);
    if (args.popup) OpenDevPopupWhenPlaying(engine, *args.popup);

    std::vector<GameArgs::Tap> taps = args.taps;
    auto tapDue = [&](double now) {
        for (auto it = taps.begin(); it != taps.end();) {
            if (it->at > now + 1e-9) {
                ++it;
                continue;
            }
            std::string error;
            const Target target = ResolvePath(engine, it->path);
            const auto point =
                target.object ? ScreenPointOf(engine, *target.object, error) : std::nullopt;
            if (!point)
                throw std::runtime_error("--tap " + it->path + ": " +
                                         (target.error.empty() ? error : target.error));
            engine.input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, *point, false});
            engine.input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, *point, false});
            it = taps.erase(it);
        }
    };
    if (args.screenshot) {
        eng::SaveScreenshot(engine, args.width, args.height, args.at, *args.screenshot, tapDue);
        std::printf("wrote %s (%dx%d at %.2f s)\n", args.screenshot->c_str(), args.width,
                    args.height, args.at);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    RunInPage(std::move(session));
#else
    do tapDue(engine.time.realtimeSinceStartup);
    while (host->RunFrame(engine));
#endif
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto args = ParseGameArgs(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!args) {
        std::fprintf(stderr, "tiletrio: %s\n%s", error.c_str(), kGameUsage);
#ifdef __EMSCRIPTEN__
        ShowStartFailure(error);
#endif
        return 2;
    }
    if (args->help) {
        std::printf("%s", kGameUsage);
        return 0;
    }
    try {
        return Play(*args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tiletrio: %s\n", e.what());
#ifdef __EMSCRIPTEN__
        ShowStartFailure(e.what());
#endif
        return 1;
    }
}
