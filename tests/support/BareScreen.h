#pragma once
// An engine with no scene, on a screen of a chosen size, and the player state in memory: for
// tests that build a popup or a screen part by hand and step it frame by frame.
#include <memory>

#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "progress/Config.h"

namespace testsupport {

class BareScreen {
  public:
    BareScreen(int width, int height) {
        Config::ResetRunTimeState();
        Config::Bind(store_.get());
        engine.input.screenWidth = width;
        engine.input.screenHeight = height;
    }
    ~BareScreen() {
        Config::Bind(nullptr);
        Config::ResetRunTimeState();
    }
    BareScreen(const BareScreen&) = delete;
    BareScreen& operator=(const BareScreen&) = delete;

    // Steps whole frames of 1/60 s.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Tick(1.0 / 60);
    }

  private:
    std::unique_ptr<eng::PrefsStore> store_ = eng::PrefsStore::InMemory();

  public:
    eng::Engine engine;
};

}  // namespace testsupport
