/*
 * Checks the short notices a popup shows and the wiggle of a notification icon, by ticking a
 * headless engine in fixed frames and reading the state back. The fixture installs a recording
 * audio backend, builds the audio managers and a popup under a canvas, and runs one frame before
 * each test. Tests then add texts, step frames, and look at the live toasts, their position and
 * alpha, and the sounds played. Durations are counted in frames of 1/60 s, so 0.6 s is 36 frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/AudioManagers.h"
#include "layout/Toast.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "services/IconNotification.h"
#include "services/ItemNotification.h"
#include "services/NotificationPopup.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Toast : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        // The raw pointer is taken before the move, because the audio system owns the backend
        // afterwards.
        rec = backend.get();
        eng::Audio::SetBackend(std::move(backend));
        Config::isSound = true;
        CreateAudioManagers(e);
        auto& canvas = e.CreateUIObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        popup = &CreateNotificationPopup(e, &canvas.transform());
        Frames(1);
    }
    void TearDown() override { eng::Audio::SetBackend(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(kFrame);
    }
    std::vector<ItemNotification*> Toasts() {
        return popup->gameObject().GetComponentsInChildren<ItemNotification>();
    }

    eng::Engine e;
    eng::RecordingAudioBackend* rec = nullptr;
    NotificationPopup* popup = nullptr;
};

TEST_F(Toast, EachToastLivesOnItsOwnAndIsGoneSixTenthsAfterItsCreation) {
    EXPECT_EQ(NotificationPopup::instance, popup);
    // Keeps a handle, not a pointer, because the toast is destroyed while the test still asks
    // about it. A gone of -1 means it has not yet been seen missing.
    struct Life {
        eng::ObjectHandle toast;
        int64_t created = 0, gone = -1;
    };
    std::vector<Life> lives;
    auto add = [&](const char* text) {
        popup->AddNotification(text);
        lives.push_back({Toasts().back()->gameObject().handle(), e.time.frameCount});
    };
    add("Buy Success!");
    Frames(3);
    add("Not enough Coin!");
    EXPECT_EQ(Toasts().size(), 2u);
    EXPECT_EQ(rec->TakePlayed(), (std::vector<std::string>{"notification", "notification"}));
    // Sixty frames are one second, well past the 36 a toast lives, so both get a gone frame though
    // they were created three frames apart.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        for (Life& l : lives)
            if (l.gone < 0 && !e.Resolve(l.toast)) l.gone = e.time.frameCount;
    }
    for (const Life& l : lives) EXPECT_NEAR(l.gone - l.created, 36, 1);  // 0.6 s
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(Toast, BackgroundFloatsUpAndFadesFromATenthOfASecond) {
    popup->AddNotification("Revive Fail!");
    ItemNotification& t = *Toasts().back();
    EXPECT_EQ(t.txtContent->text, "Revive Fail!");
    auto* rect = t.bg->gameObject().rectTransform();
    const float y0 = rect->anchoredPosition().y;
    // Five frames are 0.083 s, short of the 0.1 s wait, so position and alpha must still be the
    // starting ones.
    Frames(5);  // still waiting
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, y0);
    EXPECT_FLOAT_EQ(t.bg->color->a, 230.f / 255.f);
    Frames(20);  // 0.42 s: past half of the rise (out-quad), fade (in-expo) just begun
    EXPECT_GT(rect->anchoredPosition().y, y0 + 150);
    EXPECT_LT(rect->anchoredPosition().y, y0 + 300);
    EXPECT_LT(t.txtContent->color->a, 1.0f);
    EXPECT_GT(t.txtContent->color->a, 0.5f);
}

TEST_F(Toast, EmptyOrAbsentTextStillShowsAToastWithSound) {
    popup->AddNotification("");
    // The cast passes a null C string, which must give the same empty text and sound as "".
    popup->AddNotification(static_cast<const char*>(nullptr));
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    for (auto* t : toasts) EXPECT_EQ(t->txtContent->text, "");
    EXPECT_EQ(rec->TakePlayed().size(), 2u);
}

TEST_F(Toast, LastPopupCreatedIsTheInstanceUntilDestroyed) {
    NotificationPopup& second = CreateNotificationPopup(e, nullptr);
    EXPECT_EQ(NotificationPopup::instance, &second);
    e.DestroyImmediate(second.gameObject());
    // Destroying the newest popup clears the instance; it does not fall back to the fixture's
    // popup, which still exists.
    EXPECT_EQ(NotificationPopup::instance, nullptr);
}

TEST(IconNotificationTest, RestartingTheWiggleReplacesIt) {
    eng::Engine e;
    eng::Random::Seed(3);
    auto& go = e.CreateUIObject("iconNotify");
    go.AddComponent<eng::Image>();
    auto& icon = go.AddComponent<IconNotification>();
    e.Tick(kFrame);  // first frame: the wiggle starts
    EXPECT_EQ(icon.iconNotify, go.GetComponent<eng::Image>());
    const int running = e.tweens().ActiveCount();
    EXPECT_GT(running, 0);
    // With the first frame this makes 11 frames, 0.183 s, just under the 0.2 s delay.
    for (int i = 0; i < 10; ++i) e.Tick(kFrame);
    EXPECT_EQ(go.transform().localScale(), eng::Vec3::One());  // nothing moves before 0.2 s
    icon.ShowAnimation();
    // An unchanged count shows the old tween was dropped; a second one added beside it would raise
    // the number.
    EXPECT_EQ(e.tweens().ActiveCount(), running);
}

}  // namespace
