#pragma once
// The advert and purchase services on the headless engine, talking to the desktop's stand-in
// plugin with no stage (every shown advert and purchase answers on the next frame). The wall
// clock is pinned, so pacing is exact; the services run their first frame in the constructor.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "layout/MonetisationServices.h"
#include "layout/PluginStandIns.h"
#include "monetisation/AdmobManager.h"
#include "monetisation/AndroidUtils.h"
#include "monetisation/PurchaserManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/android/JavaMessages.h"

namespace eng {
inline void PrintTo(const DesktopPlugin::Command& c, std::ostream* os) {
    *os << c.method << "(" << (c.arg ? "\"" + *c.arg + "\"" : "") << ")";
}
}  // namespace eng

namespace monetisationtest {

using ADS = AdmobManager::ADS_CALLBACK_STATE;
using IAP = PurchaserManager::IAP_CALLBACK_STATE;
using Command = eng::DesktopPlugin::Command;

// 2026-01-01 00:00:00 UTC: far from the time stamps' zero, as on a real phone.
constexpr int64_t kPinnedUnix = 1767225600;

class Services : public ::testing::Test {
  protected:
    // With `stage`, shown adverts and purchases open the window's stand-in dialogs.
    explicit Services(bool stage = false)
        : Services(StageMaker([&]() -> std::unique_ptr<eng::DesktopPlugin::Stage> {
              return stage ? MakePluginStandInStage(engine) : nullptr;
          })) {}
    // `stage` makes the stage that shows adverts and purchases, once the engine exists.
    using StageMaker = std::function<std::unique_ptr<eng::DesktopPlugin::Stage>()>;
    explicit Services(const StageMaker& stage) {
        eng::Log::SetEnabled(false);
        eng::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
        eng::Clock::Pin(kPinnedUnix);
        auto p = std::make_unique<eng::DesktopPlugin>(DesktopPluginSettings(0), stage());
        plugin = p.get();
        eng::JavaInterop::Install(std::move(p));
        eng::ConnectJavaInterop(engine);
        CreateMonetisationServices(engine);
        Frames(2);  // start-up commands, then the plugin's first answers
        startUp = Sent();
    }
    ~Services() override {
        enginePtr.reset();  // the plugin outlives the dialogs its stage opened
        eng::JavaInterop::Install(nullptr);
        eng::JavaMessages::Clear();
        eng::Clock::Reset();
        eng::Log::SetSink(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    }
    // What the game sent to the plugin since the last call.
    std::vector<Command> Sent() { return plugin->TakeCommands(); }
    // A call from the Java side, delivered on the next frame.
    void FromJava(const std::string& method, const std::string& arg = "") {
        eng::JavaMessages::Post({"AndroidUtils", method, arg});
        Frames(1);
    }

    AndroidUtils& bridge() { return *AndroidUtils::instance; }
    AdmobManager& ads() { return *AdmobManager::instance; }
    PurchaserManager& store() { return *PurchaserManager::instance; }

    boardtest::ConfigScope config;
    std::unique_ptr<eng::Engine> enginePtr = std::make_unique<eng::Engine>();
    eng::Engine& engine = *enginePtr;
    eng::DesktopPlugin* plugin = nullptr;
    std::vector<Command> startUp;  // what the services sent in their first frames
    std::vector<std::string> log;
};

// Records what a facade hands back to the screen that asked.
struct AdsRecorder {
    std::vector<ADS> calls;
    AdmobManager::AdsCallback Callback() {
        return [this](ADS s) { calls.push_back(s); };
    }
};

inline Command Cmd(std::string method, std::optional<std::string> arg = std::nullopt) {
    return {std::move(method), std::move(arg)};
}

}  // namespace monetisationtest
