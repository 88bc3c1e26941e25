#include "Driver.h"

#include <signal.h>
#include <stdlib.h>

#include <memory>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "StopSignals.h"
#include "Targets.h"
#include "layout/GameBoot.h"
#include "layout/LongLivedServices.h"
#include "layout/MonetisationServices.h"
#include "layout/PluginStandIns.h"
#include "layout/StartScenes.h"
#include "platform/AnalyticsClient.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Resources.h"
#include "platform/UrlOpener.h"
#include "platform/Viewport.h"
#include "platform/android/JavaMessages.h"
#include "ui/ScreenFitting.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = DriverCommand::Kind;

std::filesystem::path MakeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tiletrio-driver-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary data directory in " +
                                 std::filesystem::temp_directory_path().string());
    return pattern;
}

void WriteLine(std::ostream& out, const Json& j) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace

Driver::Driver(const DriverOptions& options) : frameSeconds_(1.0 / options.fps) {
    if (!options.dataDir) tempDir_ = MakeTempDir();
    try {
        // The game's diagnostic lines go to the snapshot's `log`, not to stderr.
        eng::Log::SetEnabled(false);
        eng::Log::SetSink([this](std::string_view line) { feeds_.log.emplace_back(line); });
        // A link the game opens (the store page) is listed in the log, never handed to the
        // desktop's browser: a script or the soak must not start programs on the machine.
        eng::UrlOpener::SetHandler([](const std::string& url) {
            eng::Log::Write("UrlOpener: opened " + url);
            return true;
        });
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        audio_ = audio.get();
        eng::Audio::SetBackend(std::move(audio));
        engine_ = std::make_unique<eng::Engine>();
        engine_->input.screenWidth = options.width;
        engine_->input.screenHeight = options.height;
        // The stand-in plugin shows nothing unless asked: every advert and purchase answers on
        // the next frame. Adverts load on the next frame either way.
        auto plugin = std::make_unique<eng::DesktopPlugin>(
            DesktopPluginSettings(0),
            options.standIns ? MakePluginStandInStage(*engine_) : nullptr);
        plugin_ = plugin.get();
        eng::JavaInterop::Install(std::move(plugin));
        engine_->onSceneLoaded.push_back(FitNewScene);  // as the window host does
        eng::ConnectJavaInterop(*engine_);
        GameBootOptions boot;
        boot.dataDir = options.dataDir ? *options.dataDir : tempDir_;
        boot.levelsDir = options.levelsDir;
        boot.seed = options.seed;
        levelsOverridden_ = options.levelsDir.has_value();
        boot_ = std::make_unique<GameBoot>(*engine_, boot);
        boot_->analytics().onEvent = [this](const std::string& name,
                                            const std::vector<eng::AnalyticsParameter>& params) {
            feeds_.analytics.push_back(AnalyticsJson(name, params));
        };
    } catch (...) {
        Shutdown();
        throw;
    }
}

Driver::~Driver() {
    Shutdown();
}

void Driver::Shutdown() {
    // Scene objects go first: their last callbacks may still write player state.
    engine_.reset();
    boot_.reset();
    eng::PrefsStore::SetStepHook(nullptr);
    eng::Log::SetSink(nullptr);
    eng::UrlOpener::SetHandler(nullptr);
    eng::Audio::SetBackend(nullptr);
    audio_ = nullptr;
    eng::JavaInterop::Install(nullptr);
    eng::JavaMessages::Clear();
    plugin_ = nullptr;
    if (clockShifted_) eng::Clock::Reset();
    clockShifted_ = false;
    if (levelsOverridden_) eng::Resources::ClearOverrides();
    levelsOverridden_ = false;
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
        tempDir_.clear();
    }
}

const std::filesystem::path& Driver::dataDir() const {
    return boot_->dataDir();
}

bool Driver::Execute(std::string_view line, std::ostream& out) {
    const ParsedLine parsed = ParseDriverLine(line);
    std::string error = parsed.error;
    if (parsed.ok()) {
        if (parsed.command.kind == Kind::Quit) return false;
        try {
            error = Run(parsed.command, out);
        } catch (const std::exception& e) {
            error = std::string("failed: ") + e.what();
        }
    }
    if (!error.empty()) WriteLine(out, Json{{"error", error}});
    return true;
}

std::string Driver::Run(const DriverCommand& c, std::ostream& out) {
    switch (c.kind) {
        case Kind::None:
        case Kind::Quit:
            return {};
        case Kind::Set:
            return Set(c);
        case Kind::Start:
            return Start(c.name);
        case Kind::Wait:
            Step(std::llround(c.seconds / frameSeconds_));
            return {};
        case Kind::Frames:
            // Compared in seconds: the bound holds at any --fps.
            if (static_cast<double>(c.count) * frameSeconds_ > kMaxStepSeconds)
                return TooLong("frames");
            Step(c.count);
            return {};
        case Kind::Tap:
        case Kind::Press:
        case Kind::Release:
        case Kind::Move:
            return Pointer(c);
        case Kind::Touch:
            touch_ = c.on;
            return {};
        case Kind::Ads:
            adsMode_ = c.mode;
            plugin_->SetAdsMode(c.mode == "fill"     ? eng::DesktopPlugin::AdsMode::Fill
                                : c.mode == "nofill" ? eng::DesktopPlugin::AdsMode::NoFill
                                                     : eng::DesktopPlugin::AdsMode::Fail);
            return {};
        case Kind::Store:
            storeMode_ = c.mode;
            plugin_->SetStoreMode(c.mode == "ok" ? eng::DesktopPlugin::StoreMode::Ok
                                                 : eng::DesktopPlugin::StoreMode::Fail);
            return {};
        case Kind::Clock:
            eng::Clock::Shift(c.count);
            clockShifted_ = true;
            return {};
        case Kind::Crash: {
            // For tests of what a kill keeps: the process dies at once after that many store
            // steps (a row written, a commit made) from now, as a power cut or SIGKILL would.
            auto left = std::make_shared<int64_t>(c.count);
            eng::PrefsStore::SetStepHook([left] {
                if (--*left == 0) raise(SIGKILL);
            });
            return {};
        }
        case Kind::Back:
            // The back button (Escape on the desktop), taken in the next frame.
            engine_->back.Press();
            Step(1);
            return {};
        case Kind::Size:
            // As the window host does after a resize: the new screen to every camera and canvas,
            // then the scene's fitters; the game runs on from the same moment.
            eng::SyncViewport(*engine_, c.width, c.height);
            RefitScreen(*engine_);
            return {};
        case Kind::State: {
            feeds_.sounds = audio_->TakePlayed();
            feeds_.plugin = plugin_->TakeCommands();
            WriteLine(out, BuildSnapshot(*engine_, double(framesStepped_) * frameSeconds_, feeds_));
            feeds_ = {};
            return {};
        }
    }
    return {};
}

std::string Driver::Set(const DriverCommand& c) {
    if (started_) return "set writes preferences before start; the game has started";
    if (const int* n = std::get_if<int>(&c.value)) {
        boot_->prefs().SetInt(c.name, *n);
    } else {
        boot_->prefs().SetString(c.name, std::get<std::string>(c.value));
    }
    return {};
}

std::string Driver::Start(const std::string& requested) {
    if (started_) return "already started";
    const std::string scene = requested.empty() ? std::string(kStartScene) : requested;
    if (!engine_->HasScene(scene)) return "no scene named \"" + scene + "\"";
    LoadPlayerState();  // what `set` wrote is the saved state the game starts from
    // The start scene creates the long-lived services; a run that skips it needs them too.
    if (scene != kStartScene) CreateLongLivedServices(*engine_);
    engine_->LoadSceneImmediate(scene);
    started_ = true;
    return {};
}

std::string Driver::Pointer(const DriverCommand& c) {
    const Target target = c.tile ? ResolveTile(*engine_, c.name) : ResolvePath(*engine_, c.name);
    if (!target.object) return target.error;
    std::string error;
    const auto point = ScreenPointOf(*engine_, *target.object, error);
    if (!point) return error;
    auto push = [&](eng::PointerEvent::Kind kind) {
        eng::PointerEvent e;
        e.kind = kind;
        e.pointerId = touch_ ? 1 : 0;  // one mouse, one finger
        e.screen = *point;
        e.isTouch = touch_;
        engine_->input.Push(e);
    };
    switch (c.kind) {
        case Kind::Tap:
            push(eng::PointerEvent::Kind::Down);
            push(eng::PointerEvent::Kind::Up);
            break;
        case Kind::Press:
            push(eng::PointerEvent::Kind::Down);
            break;
        case Kind::Release:
            push(eng::PointerEvent::Kind::Up);
            break;
        default:
            push(eng::PointerEvent::Kind::Move);
            break;
    }
    Step(1);
    return {};
}

void Driver::Step(int64_t frames) {
    // A stop signal ends a long wait early: the session shuts down at once.
    for (int64_t i = 0; i < frames && !StopRequested(); ++i) {
        // Objects made during the last frame see the screen at once.
        eng::SyncViewport(*engine_, engine_->input.screenWidth, engine_->input.screenHeight);
        engine_->Tick(frameSeconds_);
        ++framesStepped_;
    }
}
