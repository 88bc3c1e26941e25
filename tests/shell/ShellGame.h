#pragma once
// The whole game on a headless engine, as the hosts boot it (a fresh data directory, the game's
// scenes, the local analytics client, a recording audio backend, the stand-in phone plugin),
// stepped in 1/60 s frames.
#include <memory>
#include <string>
#include <vector>

#include "../progress/TestSupport.h"
#include "../support/UiTap.h"
#include "layout/GameBoot.h"
#include "layout/LongLivedServices.h"
#include "layout/MonetisationServices.h"
#include "layout/StartScenes.h"
#include "platform/AnalyticsClient.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/UI.h"
#include "platform/android/DesktopPlugin.h"
#include "platform/android/JavaInterop.h"
#include "platform/android/JavaMessages.h"
#include "progress/Config.h"
#include "ui/PVUIButton.h"
#include "ui/ScreenFitting.h"

namespace shelltest {

class ShellGame {
  public:
    ShellGame() {
        eng::Log::SetEnabled(false);
        auto audio = std::make_unique<eng::RecordingAudioBackend>();
        audio_ = audio.get();
        eng::Audio::SetBackend(std::move(audio));
        // The stand-in plugin answers every advert on the next frame.
        auto p = std::make_unique<eng::DesktopPlugin>(DesktopPluginSettings(0));
        plugin = p.get();
        eng::JavaInterop::Install(std::move(p));
        eng::ConnectJavaInterop(engine);
        engine.onSceneLoaded.push_back(FitNewScene);
        engine.onSceneLoaded.push_back(
            [this](eng::Engine& e) { scenesLoaded.push_back(e.activeScene()); });
        GameBootOptions options;
        options.dataDir = dir_.path();
        options.seed = 1;
        boot = std::make_unique<GameBoot>(engine, options);
    }
    ~ShellGame() {
        engine_reset();
        eng::Audio::SetBackend(nullptr);
        eng::JavaInterop::Install(nullptr);
        eng::JavaMessages::Clear();
    }

    // Writes a stored value before the game starts.
    void SetInt(const std::string& key, int value) { boot->prefs().SetInt(key, value); }

    void Start(const std::string& scene = kStartScene) {
        LoadPlayerState();
        if (scene != kStartScene) CreateLongLivedServices(engine);
        engine.LoadSceneImmediate(scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    template <class T>
    T* Find() const {
        return engine.FindObjectOfType<T>(true);
    }
    eng::GameObject* Active(const std::string& path) const { return engine.Find(path); }
    static void Click(PVUIButton* b) { b->OnPointerClickCallBack_Completed.Invoke(); }
    // A tap through the pointer dispatch at the object's place on its canvas (the screen is the
    // 1080 x 1920 reference), then one frame.
    void TapUi(const eng::Component& c) {
        testsupport::PushTap(engine, c.gameObject());
        Frames(1);
    }

    eng::LocalAnalyticsClient& analytics() { return boot->analytics(); }
    eng::RecordingAudioBackend& audio() { return *audio_; }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

    testsupport::TempDir dir_;
    eng::Engine engine;
    std::unique_ptr<GameBoot> boot;
    std::vector<std::string> scenesLoaded;
    eng::DesktopPlugin* plugin = nullptr;

  private:
    void engine_reset() {
        // Scene objects first: their last callbacks may still touch the player state.
        for (eng::GameObject* root : engine.Roots()) engine.DestroyImmediate(*root);
        boot.reset();
    }
    eng::RecordingAudioBackend* audio_ = nullptr;
};

}  // namespace shelltest
