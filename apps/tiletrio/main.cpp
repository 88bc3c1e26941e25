// The game on the desktop: a window, or with --screenshot one frame drawn offscreen into a PNG.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

#include "Args.h"
#include "DevPopup.h"
#include "GameSession.h"
#include "layout/AudioManagers.h"
#include "layout/MonetisationServices.h"
#include "layout/PluginStandIns.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/android/DesktopPlugin.h"
#include "platform/sdl/SdlHost.h"
#include "play/MusicManager.h"
#include "progress/Config.h"
#include "shell/GameBoot.h"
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
        engine.input.screenWidth = args.width;
        engine.input.screenHeight = args.height;
    } else {
        eng::HostOptions opts;
        opts.width = args.width;
        opts.height = args.height;
        opts.exitAfterFirstFrame = args.exitAfterFirstFrame;
        opts.processStart = kProcessStart;
        host = std::make_unique<eng::SdlHost>(opts);
        engine.input.screenWidth = host->drawableWidth();
        engine.input.screenHeight = host->drawableHeight();
        host->onResize = RefitScreen;
    }

    GameBootOptions boot;
    if (args.dataDir) boot.dataDir = *args.dataDir;
    if (args.levelsDir) boot.levelsDir = *args.levelsDir;
    boot.seed = args.seed;
    session->boot = std::make_unique<GameBoot>(engine, boot);
    if (args.level) {
        Config::isSelectLevel = true;
        Config::currSelectLevel = *args.level;
    }
    CreateAudioManagers(engine);
    // Until the loading screen exists the game starts straight in a scene: start the music as
    // the loading screen would (PlayMusicBG itself stays silent while music is off).
    if (MusicManager::instance && !args.screenshot) MusicManager::instance->PlayMusicBG();
    engine.onSceneLoaded.push_back(FitNewScene);
    // The phone's plugin is stood in for in-process: its adverts take a second to load and show
    // as stand-in dialogs above the game.
    eng::JavaInterop::Install(std::make_unique<eng::DesktopPlugin>(DesktopPluginSettings(1.0),
                                                                   MakePluginStandInStage(engine)));
    eng::ConnectJavaInterop(engine);
    if (!engine.HasScene(args.scene)) throw std::runtime_error("no scene named " + args.scene);
    engine.LoadSceneImmediate(args.scene);
    if (args.popup) OpenDevPopupWhenPlaying(engine, *args.popup);

    if (args.screenshot) {
        eng::SaveScreenshot(engine, args.width, args.height, args.at, *args.screenshot);
        std::printf("wrote %s (%dx%d at %.2f s)\n", args.screenshot->c_str(), args.width,
                    args.height, args.at);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    RunInPage(std::move(session));
#else
    host->Run(engine);
#endif
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto args = ParseGameArgs(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!args) {
        std::fprintf(stderr, "tiletrio: %s\n%s", error.c_str(), kGameUsage);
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
        return 1;
    }
}
