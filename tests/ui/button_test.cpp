/*
 * Drives PVUIButton through the fixture's simulated frames and checks which clicks get through,
 * when Start and Completed fire, and what is left after deactivation or destruction. The static
 * flag SettingPVUIButton::isClickAvaiable is shared by the buttons, so a click on one can mute
 * another until its animation has run out. Tests therefore run enough frames between clicks to
 * place the next one inside or outside that lock. Frame counts assume 60 frames per second, so 30
 * frames make 0.5 s. The last test goes through the engine's input queue instead of calling the
 * button directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestUtil.h"
#include "layout/AudioManagers.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "progress/Config.h"

using namespace uitest;
using Kind = PVUIButtonBehavior::ButtonAnimationType;

namespace {

class Button : public ::testing::Test, public Fixture {
  protected:
    // Counts clicks that got through (start) and their completions.
    struct Counter {
        int start = 0, done = 0;
        // The listeners capture this, so a Counter must stay in place and outlive the last
        // callback of the button it is hooked to.
        void Hook(PVUIButton& b) {
            b.OnPointerClickCallBack_Start.AddListener([this] { ++start; });
            b.OnPointerClickCallBack_Completed.AddListener([this] { ++done; });
        }
    };
};

TEST_F(Button, SecondTapWithinTheClickAnimationIsIgnored) {
    struct Case {
        bool allowMultiple, blockAll;
        int startsAfterDoubleTap;
    };
    // Either guard is enough to drop the second tap: the button's own one while
    // AllowMultipleClicks is off, the shared one while BlockAllButtonClicks is on. Only {true,
    // false} has neither, hence 2 starts.
    for (const Case c :
         {Case{false, true, 1}, Case{false, false, 1}, Case{true, true, 1}, Case{true, false, 2}}) {
        PVUIButton& b = MakeButton(PunchPreset(0.3f), "b");
        b.AllowMultipleClicks = c.allowMultiple;
        b.BlockAllButtonClicks = c.blockAll;
        Frames(1);
        Counter n;
        n.Hook(b);
        Click(b);
        // 6 frames are 0.1 s, so the second tap lands inside the 0.3 s punch.
        Frames(6);
        Click(b);
        EXPECT_EQ(n.start, c.startsAfterDoubleTap) << c.allowMultiple << c.blockAll;
        Frames(30);  // the locks are over
        // An accepted click completes once, also when two animations overlap: the last case
        // expects 2 completions.
        EXPECT_EQ(n.done, c.startsAfterDoubleTap);
        EXPECT_TRUE(b.Interactable());
        EXPECT_TRUE(SettingPVUIButton::isClickAvaiable);
        Click(b);
        EXPECT_EQ(n.start, c.startsAfterDoubleTap + 1);
        Frames(30);
        // Removed at once, while n still exists, so no listener can reach a Counter that has gone
        // out of scope.
        e.DestroyImmediate(b.gameObject());
    }
}

TEST_F(Button, ClickLocksEveryButtonForItsAnimation) {
    PVUIButton& a = MakeButton(PunchPreset(0.5f), "a");
    PVUIButton& b = MakeButton(PunchPreset(0.5f), "b");
    Frames(1);
    Counter na, nb;
    na.Hook(a);
    nb.Hook(b);
    Click(a);
    EXPECT_FALSE(SettingPVUIButton::isClickAvaiable);
    EXPECT_FALSE(a.Interactable());
    // The other button's own state is untouched; only the shared flag holds its click back.
    EXPECT_TRUE(b.Interactable());
    // 20 frames are about 0.33 s, still inside the punch of the first button.
    Frames(20);
    Click(b);
    EXPECT_EQ(nb.start, 0);
    Frames(12);  // 32 frames > 0.5 s
    EXPECT_TRUE(SettingPVUIButton::isClickAvaiable);
    Click(b);
    EXPECT_EQ(nb.start, 1);
    EXPECT_EQ(na.done, 1);
}

TEST_F(Button, ClickLockEndsOnTimeWhenItsButtonGoesAway) {
    for (bool destroy : {false, true}) {
        PVUIButton& a = MakeButton(PunchPreset(0.5f), "a");
        PVUIButton& b = MakeButton(PunchPreset(0.5f), "b");
        Frames(1);
        Counter nb;
        nb.Hook(b);
        Click(a);
        Frames(2);
        if (destroy)
            e.Destroy(a.gameObject());
        else
            a.gameObject().SetActive(false);
        // With the 2 frames above this makes 22, about 0.37 s of the 0.5 s lock. The next 12 bring
        // it to 34, about 0.57 s, when the lock must be gone although its button is.
        Frames(20);
        EXPECT_FALSE(SettingPVUIButton::isClickAvaiable) << destroy;  // not released early
        Frames(12);
        EXPECT_TRUE(SettingPVUIButton::isClickAvaiable) << destroy;
        Click(b);
        EXPECT_EQ(nb.start, 1) << destroy;
        // Lets the second button's own 0.5 s lock run out, or it would carry over into the next
        // pass.
        Frames(40);
        e.DestroyImmediate(b.gameObject());
        // In the destroy pass this object is already gone and its reference must not be used.
        if (!destroy) e.DestroyImmediate(a.gameObject());
    }
}

TEST_F(Button, CompletedWaitsExactlyTheAnimationsTotalDuration) {
    struct Case {
        Kind kind;
        eng::UIAnimationPreset preset;
        int frames;  // after the click
    };
    auto state = FadePreset(eng::UIAnimationType::State, 0.1f, 0.2f);
    auto off = PunchPreset(0.3f);
    // The preset exposes its record as const, so the cast is needed to switch off the channel that
    // the punch uses.
    const_cast<eng::UIAnimation&>(off->animation).scale.enabled = false;
    // At 60 frames per second 0.25 s gives 15 frames, and the state's 0.1 s delay plus 0.2 s
    // duration gives 18. The Animator case carries a 0.5 s preset to show that its length is not
    // waited for.
    const Case cases[] = {
        {Kind::Animator, PunchPreset(0.5f), 1},  // animator plays nothing: next frame
        {Kind::Punch, off, 1},                   // a disabled record lasts 0
        {Kind::Punch, PunchPreset(0.25f), 15},
        {Kind::State, state, 18},
    };
    for (const Case& c : cases) {
        PVUIButton& b = MakeButton(c.preset);
        b.OnPointerClick_PVUIButtonBehavior.animationType = c.kind;
        Frames(1);
        // A value of -1 means the callback never came; the difference to clickFrame is then far
        // enough off to fail the check.
        int64_t doneFrame = -1;
        b.OnPointerClickCallBack_Completed.AddListener([&] { doneFrame = Frame(); });
        const int64_t clickFrame = Frame();
        Click(b);
        Frames(40);
        // The one-frame cases must match exactly. Longer waits may land a frame to either side,
        // because summed frame times need not meet the total exactly.
        EXPECT_NEAR(doneFrame - clickFrame, c.frames, c.frames > 1 ? 1 : 0)
            << static_cast<int>(c.kind);
        e.DestroyImmediate(b.gameObject());
    }
}

TEST_F(Button, IgnoredWhenNotInUseNotInteractableOrBlocked) {
    PVUIButton& b = MakeButton(PunchPreset(0.2f));
    Frames(1);
    Counter n;
    n.Hook(b);
    // The three conditions are tried one at a time and each is restored before the next, so a
    // dropped click has a single cause. The final click shows that nothing stayed switched off.
    b.UseOnPointerClick = false;
    Click(b);
    b.UseOnPointerClick = true;
    b.DisableButton();
    Click(b);
    b.EnableButton();
    SettingPVUIButton::isClickAvaiable = false;
    Click(b);
    SettingPVUIButton::isClickAvaiable = true;
    EXPECT_EQ(n.start, 0);
    Click(b);
    EXPECT_EQ(n.start, 1);
}

TEST_F(Button, StandardButtonIsAddedWhenTheLayoutHasNone) {
    auto& go = e.CreateUIObject("bare", &canvas->transform());
    auto& b = go.AddComponent<PVUIButton>();
    // No frame has run yet: the standard button must exist as soon as AddComponent returns. ASSERT
    // stops the test here because the pointer is dereferenced below.
    ASSERT_NE(go.GetComponent<eng::Button>(), nullptr);
    b.DisableButton();
    EXPECT_FALSE(go.GetComponent<eng::Button>()->interactable);
}

TEST_F(Button, PointerDownAndUpFireOnlyWhenInUse) {
    PVUIButton& b = MakeButton(PunchPreset(0.2f));
    Frames(1);
    int down = 0, up = 0;
    b.OnPointerDownCallBack.AddListener([&] { ++down; });
    b.OnPointerUpCallBack.AddListener([&] { ++up; });
    // This first pair comes before the flags are set and must not count, so the expected 1 stems
    // from the second pair.
    b.OnPointerDown({});
    b.OnPointerUp({});
    b.UseOnPointerDown = b.UseOnPointerUp = true;
    b.OnPointerDown({});
    b.OnPointerUp({});
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);
}

TEST_F(Button, DeactivationResetsTheButton) {
    PVUIButton& b = MakeButton(PunchPreset(0.5f));
    Frames(1);
    Click(b);
    Frames(3);
    ASSERT_FALSE(b.Interactable());
    ASSERT_TRUE(b.IsReEnablePending());
    b.transform().SetLocalScale({1.3f, 0.7f, 1});  // caught mid-punch
    b.gameObject().SetActive(false);
    // No frame runs after SetActive(false), so the reset has to happen within that call.
    EXPECT_TRUE(b.Interactable());
    EXPECT_FALSE(b.IsReEnablePending());
    EXPECT_EQ(b.transform().localScale(), eng::Vec3::One());
}

TEST_F(Button, ClickSoundJoinsOnTheFirstFrameAndFollowsTheSetting) {
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    // Ownership moves to eng::Audio on the next line; this pointer may be used only until the
    // backend is replaced at the end.
    auto* rec = backend.get();
    eng::Audio::SetBackend(std::move(backend));
    CreateAudioManagers(e);
    PVUIButton& b = MakeButton(PunchPreset(0.1f));
    std::vector<std::string> order;
    // Added before the first frame, while "screen" is added after it; the order of the calls must
    // keep that sequence.
    b.OnPointerClickCallBack_Start.AddPersistent([&] { order.push_back("layout"); });
    Frames(1);
    b.OnPointerClickCallBack_Start.AddListener([&] { order.push_back("screen"); });
    Config::isSound = true;
    Click(b);
    EXPECT_EQ(rec->TakePlayed(), std::vector<std::string>{"click2"});
    EXPECT_EQ(order, (std::vector<std::string>{"layout", "screen"}));
    // 20 frames outlast the 0.1 s punch, so the silence of the next click comes from the setting
    // and not from a dropped click.
    Frames(20);
    Config::isSound = false;
    Click(b);
    EXPECT_TRUE(rec->TakePlayed().empty());
    Config::isSound = true;
    eng::Audio::SetBackend(nullptr);
}

TEST_F(Button, CallbackFormOutlivesTheButtonAndResetsAState) {
    std::vector<std::string> log;
    // The sink refers to the local log, so it has to be removed before the test returns.
    eng::Log::SetSink([&](std::string_view l) { log.emplace_back(l); });
    auto state = std::make_shared<eng::UIAnimationData>();
    state->animation.animationType = eng::UIAnimationType::State;
    state->animation.scale.enabled = true;
    state->animation.scale.startDelay = 0.1f;
    state->animation.scale.duration = 0.2f;
    state->animation.scale.by = {0.5f, 0.5f, 0};

    PVUIButton& b = MakeButton(state);
    auto& beh = b.OnPointerClick_PVUIButtonBehavior;
    beh.animationType = Kind::State;
    beh.isType_State_Reset = true;
    Frames(1);
    double t0 = Now(), startAt = -1, doneAt = -1;
    beh.PlayAnimation(
        b, [&] { startAt = Now() - t0; }, [&] { doneAt = Now() - t0; });
    EXPECT_EQ(beh.pVButton, &b);
    b.transform().SetLocalScale({1.5f, 1.5f, 1});  // the state's pose
    Frames(30);
    EXPECT_NEAR(startAt, 0.1, kFrame + 1e-6);
    // 0.1 s start delay, then the remaining 0.2 s of the 0.3 s total, then 0.1 s more.
    EXPECT_NEAR(doneAt, 0.4, kFrame + 1e-6);  // rest of the animation + 0.1 s
    EXPECT_EQ(b.transform().localScale(), eng::Vec3::One());
    ASSERT_EQ(log.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; further digits of the printed number do not matter.
    EXPECT_EQ(log[0].rfind("InvokeCallbacks:0.3", 0), 0u) << log[0];

    // The sequence runs on the global runner: the button's destruction does not stop it.
    doneAt = -1;
    t0 = Now();
    beh.PlayAnimation(b, {}, [&] { doneAt = Now() - t0; });
    Frames(2);
    // 2 frames are about 0.03 s, so the button goes away even before the start delay ends. Neither
    // b nor beh may be used from here on.
    e.Destroy(b.gameObject());
    Frames(30);
    EXPECT_NEAR(doneAt, 0.4, kFrame + 1e-6);

    // A missing record fires nothing.
    PVUIButton& c = MakeButton(nullptr, "c");
    Frames(1);
    bool called = false;
    c.OnPointerClick_PVUIButtonBehavior.PlayAnimation(
        c, [&] { called = true; }, [&] { called = true; });
    Frames(30);
    EXPECT_FALSE(called);
    eng::Log::SetSink(nullptr);
}

}  // namespace

namespace {

TEST_F(Button, TapsReachButtonsThroughThePointerDispatch) {
    PVUIButton& b = MakeButton(PunchPreset(0.2f));
    Frames(1);
    int clicks = 0;
    b.OnPointerClickCallBack_Start.AddListener([&] { ++clicks; });
    // Down and Up are queued at the same point and handled in the same frame.
    auto tap = [&](eng::Vec2 screen) {
        e.input.Push({eng::PointerEvent::Kind::Down, 0, screen, true});
        e.input.Push({eng::PointerEvent::Kind::Up, 0, screen, true});
        Frames(1);
    };
    tap({540, 960});  // the button sits at the canvas centre
    EXPECT_EQ(clicks, 1);
    // Waits out the 0.2 s punch, so the next tap can fail only because it misses the button.
    Frames(20);
    tap({100, 100});
    EXPECT_EQ(clicks, 1);

    // A full-screen blocker drawn above it takes the tap.
    auto& lockGroup = e.CreateUIObject("lockGroup", &canvas->transform());
    lockGroup.rectTransform()->StretchToParent();
    lockGroup.AddComponent<eng::Image>();
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
