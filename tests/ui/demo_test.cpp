/*
 * Plays through the demo screen with simulated taps and compares the sounds recorded after each
 * stage. The settings for sound and clicks are process-wide, so they are set before the scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/PresetsDemo.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "progress/Config.h"
#include "services/ItemNotification.h"
#include "ui/PVUIView.h"
#include "ui/SettingPVUIButton.h"

namespace {

// The demo screen end to end: taps through the pointer dispatch, popup in and out, a toast.
TEST(PresetsDemo, OpensAndClosesThePopupAndShowsAToastWithSound) {
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    auto* rec = backend.get();
    eng::Audio::SetBackend(std::move(backend));
    Config::isSound = true;
    SettingPVUIButton::isClickAvaiable = true;
    {
        // The engine lives in its own block and is destroyed before the recording backend is taken
        // away, so rec stays valid for all checks.
        eng::Engine e;
        RegisterPresetsDemoScene(e);
        e.LoadSceneImmediate(kPresetsDemoScene);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) e.Tick(1.0 / 60);
        };
        auto tap = [&](const char* path) {
            eng::GameObject* go = e.Find(path);
            // A failed ASSERT leaves only this lambda; the test itself goes on.
            ASSERT_NE(go, nullptr) << path;
            const eng::Vec3 p = go->transform().position();  // canvas units, centre origin
            // Canvas y grows upwards and screen y downwards: a node at (0, -300) is tapped at
            // (540, 1260).
            const eng::Vec2 screen{540 + p.x, 960 - p.y};
            e.input.Push({eng::PointerEvent::Kind::Down, 0, screen, true});
            e.input.Push({eng::PointerEvent::Kind::Up, 0, screen, true});
            frames(1);
        };
        frames(1);
        // Discards whatever was recorded while loading.
        rec->TakePlayed();

        tap("btnOpen");
        frames(50);
        ASSERT_NE(e.Find("DemoPopup/panel"), nullptr);
        EXPECT_TRUE(e.Find("DemoPopup")->GetComponent<PVUIView>()->IsVisible());
        EXPECT_EQ(rec->TakePlayed(), (std::vector<std::string>{"click2", "sfx_popup"}));

        tap("btnClose");
        frames(40);
        EXPECT_EQ(e.Find("DemoPopup"), nullptr);  // hidden and inactive

        tap("btnToast");
        frames(16);
        EXPECT_EQ(e.FindObjectsOfType<ItemNotification>().size(), 1u);
        // Nothing was taken after closing the popup, so the first click2 belongs to btnClose and
        // the second to btnToast.
        EXPECT_EQ(rec->TakePlayed(),
                  (std::vector<std::string>{"click2", "click2", "notification"}));
    }
    eng::Audio::SetBackend(nullptr);
}

}  // namespace
