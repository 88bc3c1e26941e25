/*
 * Checks how PVUIView moves between shown and hidden: callback times, activation of its object and
 * what happens when requests overlap. A show completes a tenth of a second after its animation's
 * total, while a hide completes at the total, runs its handlers and then deactivates the object.
 * Tests run one frame before the first request so that the view is set up. The later tests
 * interrupt a sequence by a newer request, from inside a handler or by deactivating the parent.
 */
#include <gtest/gtest.h>

#include "UITestUtil.h"

using namespace uitest;
using eng::UIAnimationType;
using Vis = PVUIView::VisibilityState;

namespace {

// The check that fires a callback is the first one past `limit` seconds after the start.
void ExpectFirstCheckAfter(double elapsed, double limit) {
    EXPECT_GT(elapsed, limit);
    // One frame earlier the limit must not have been passed yet; 1e-9 absorbs rounding. For a
    // limit of 0.2 the check may come at most one frame after 0.2 s.
    EXPECT_LE(elapsed - kFrame, limit + 1e-9);
}

class View : public ::testing::Test, public Fixture {};

TEST_F(View, ShowFiresStartAfterDelayAndCompletedAfterTotalPlusATenth) {
    PVUIView& v = MakeView(FadePreset(UIAnimationType::Show, 0.2f, 0.5f), nullptr);
    Frames(1);
    Stamps start, done;
    // The recorders write into start and done, which are declared after the view's setup but live
    // until the test ends.
    v.ShowBehavior.onCallback_Start.AddListener(start.Recorder(*this));
    v.ShowBehavior.onCallback_Completed.AddListener(done.Recorder(*this));
    const double t0 = Now();
    v.ShowView();
    EXPECT_TRUE(v.IsShowing());
    Frames(60);
    ASSERT_EQ(start.at.size(), 1u);
    ASSERT_EQ(done.at.size(), 1u);
    ExpectFirstCheckAfter(start.at[0] - t0, 0.2);
    // 0.2 s delay + 0.5 s fade + 0.1 s.
    ExpectFirstCheckAfter(done.at[0] - t0, 0.8);
    EXPECT_TRUE(v.IsVisible());
    EXPECT_TRUE(v.gameObject().activeSelf());
}

TEST_F(View, ShowIsCheckedAgainstRealTimeNotGameTime) {
    PVUIView& v = MakeView(FadePreset(UIAnimationType::Show, 0, 0.3f), nullptr);
    Frames(1);
    e.time.timeScale = 0;  // the game is stopped; the show still ends
    Stamps done;
    v.ShowBehavior.onCallback_Completed.AddListener(done.Recorder(*this));
    v.ShowView();
    // 30 frames are 0.5 s of real time, enough for 0.3 s plus the extra tenth.
    Frames(30);
    EXPECT_EQ(done.at.size(), 1u);
}

TEST_F(View, HideCompletesAfterItsTotalAndDeactivates) {
    PVUIView& v = MakeView(nullptr, FadePreset(UIAnimationType::Hide, 0, 0.5f, 1, 0));
    Frames(1);
    Stamps done;
    bool activeInHandler = false;
    v.HideBehavior.onCallback_Completed.AddListener([&] {
        done.at.push_back(Now());
        // Read inside the handler, because after the frames have run the object is inactive either
        // way.
        activeInHandler = v.gameObject().activeSelf();
    });
    const double t0 = Now();
    v.HideView();
    EXPECT_TRUE(v.IsHiding());
    Frames(45);
    ASSERT_EQ(done.at.size(), 1u);
    // The limit is the bare total; a hide has no extra tenth.
    ExpectFirstCheckAfter(done.at[0] - t0, 0.5);
    EXPECT_TRUE(activeInHandler);  // deactivated after the handlers ran
    EXPECT_FALSE(v.gameObject().activeSelf());
    EXPECT_TRUE(v.IsHidden());
}

TEST_F(View, HideViewActivatesAnInactiveViewSoItsHideCanRun) {
    PVUIView& v = MakeView(nullptr, FadePreset(UIAnimationType::Hide, 0, 0.2f, 1, 0));
    Frames(1);
    v.gameObject().SetActive(false);
    int done = 0;
    v.HideBehavior.onCallback_Completed.AddListener([&] { ++done; });
    v.HideView();
    EXPECT_TRUE(v.gameObject().activeSelf());
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(v.gameObject().activeSelf());
}

TEST_F(View, ShowViewWhileShowingOnlyReactivates) {
    PVUIView& v = MakeView(FadePreset(UIAnimationType::Show, 0.1f, 0.4f), nullptr);
    Frames(1);
    int start = 0, done = 0;
    v.ShowBehavior.onCallback_Start.AddListener([&] { ++start; });
    v.ShowBehavior.onCallback_Completed.AddListener([&] { ++done; });
    const double t0 = Now();
    double doneAt = 0;
    v.ShowBehavior.onCallback_Completed.AddListener([&] { doneAt = Now() - t0; });
    v.ShowView();
    // 0.2 s into a show that completes after 0.1 + 0.4 + 0.1 = 0.6 s. Had the second call
    // restarted it, the completion would come around 0.8 s.
    Frames(12);
    v.ShowView();  // not restarted: the completion keeps its first schedule
    Frames(40);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(done, 1);
    ExpectFirstCheckAfter(doneAt, 0.6);
}

TEST_F(View, WithoutBehavioursShowAndHideOnlyToggleActivation) {
    PVUIView& v = MakeView(nullptr, nullptr);
    int calls = 0;
    v.ShowBehavior.onCallback_Completed.AddListener([&] { ++calls; });
    v.HideBehavior.onCallback_Completed.AddListener([&] { ++calls; });
    Frames(1);
    v.HideView();
    EXPECT_FALSE(v.gameObject().activeSelf());  // at once
    EXPECT_TRUE(v.IsVisible());                 // the state is left alone
    v.ShowView();
    EXPECT_TRUE(v.gameObject().activeSelf());
    // Gives a sequence started by mistake the time to fire its callbacks before they are counted.
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(v.IsVisible());
}

TEST_F(View, DisabledOrMissingAnimationShowsWithoutSequence) {
    auto disabled = FadePreset(UIAnimationType::Show, 0, 0.3f);
    // Switches off the only channel this test's preset uses, which leaves a preset that is present
    // but has nothing to play.
    const_cast<eng::UIAnimation&>(disabled->animation).fade.enabled = false;
    PVUIView& v = MakeView(disabled, nullptr, "a");
    PVUIView& w = MakeView(nullptr, nullptr, "b");
    w.UseShowBehavior = true;  // in use but without a preset
    Frames(1);
    int calls = 0;
    v.ShowBehavior.onCallback_Completed.AddListener([&] { ++calls; });
    w.ShowBehavior.onCallback_Completed.AddListener([&] { ++calls; });
    // Starts out inactive, so the check below shows that ShowView activates the object even
    // without an animation.
    v.gameObject().SetActive(false);
    v.ShowView();
    w.ShowView();
    Frames(30);
    EXPECT_TRUE(v.gameObject().activeSelf());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(v.IsVisible());
}

TEST_F(View, ReshownViewStartsFromItsStartValues) {
    // Only the fade is animated: position, rotation and scale go back to their start values,
    // the alpha starts at the fade's from value.
    auto show = FadePreset(UIAnimationType::Show, 0, 0.2f, 0.25f, 1);
    PVUIView& v = MakeView(show, FadePreset(UIAnimationType::Hide, 0, 0.2f, 1, 0), "view",
                           [](PVUIView& view) {
                               // Set while the view is being made, so this pose becomes its start
                               // values; startPosition is checked below.
                               view.gameObject().rectTransform()->SetAnchoredPosition({30, 40});
                               view.transform().SetLocalScale({2, 2, 1});
                           });
    auto* rt = v.gameObject().rectTransform();
    Frames(1);
    EXPECT_EQ(v.startPosition, eng::Vec3(30, 40, 0));
    v.HideView();
    Frames(20);
    ASSERT_FALSE(v.gameObject().activeSelf());
    // Each value is moved away from its start while the view is hidden, so a value that is not
    // restored shows up.
    rt->SetAnchoredPosition({500, -500});
    v.transform().SetLocalScale({0.1f, 0.1f, 1});
    v.transform().SetLocalEulerAngles({0, 0, 45});
    v.GetComponent<eng::Image>()->color = eng::Color{1, 1, 1, 0.6f};

    v.ShowView();
    // No frame has run since ShowView, so the pose must be restored within the call, before
    // anything is drawn.
    EXPECT_EQ(rt->anchoredPosition(), eng::Vec2(30, 40));
    EXPECT_EQ(v.transform().localScale(), eng::Vec3(2, 2, 1));
    EXPECT_EQ(v.transform().localEulerAngles(), eng::Vec3());
    // The fade's from value replaces the 0.6 set above.
    EXPECT_FLOAT_EQ(v.GetComponent<eng::Image>()->color->a, 0.25f);
    EXPECT_TRUE(v.IsShowing());
}

TEST_F(View, NewerRequestCancelsTheRunningOne) {
    PVUIView& v = MakeView(FadePreset(UIAnimationType::Show, 0, 0.3f),
                           FadePreset(UIAnimationType::Hide, 0, 0.3f, 1, 0));
    Frames(1);
    int shown = 0, hidden = 0;
    v.ShowBehavior.onCallback_Completed.AddListener([&] { ++shown; });
    v.HideBehavior.onCallback_Completed.AddListener([&] { ++hidden; });
    v.HideView();
    Frames(5);
    v.ShowView();  // reopened while closing: the hide must not deactivate it later
    // 40 frames are about 0.67 s, longer than the cancelled hide would have needed, so a late
    // deactivation would be noticed.
    Frames(40);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(v.gameObject().activeSelf());
    EXPECT_TRUE(v.IsVisible());

    // The view is already visible here; asking again starts a fresh show, which the hide then
    // interrupts, so shown stays at 1.
    v.ShowView();
    Frames(5);
    v.HideView();  // closed while opening
    Frames(40);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(v.gameObject().activeSelf());
    EXPECT_TRUE(v.IsHidden());
}

TEST_F(View, HideFromShowCompletedHandlerRunsToItsEnd) {
    PVUIView& v = MakeView(FadePreset(UIAnimationType::Show, 0, 0.2f),
                           FadePreset(UIAnimationType::Hide, 0, 0.2f, 1, 0));
    Frames(1);
    int hidden = 0;
    // The hide starts while the show is still finishing. The end of the show must neither
    // overwrite the hiding state nor stop the new sequence.
    v.ShowBehavior.onCallback_Completed.AddListener([&] { v.HideView(); });
    v.HideBehavior.onCallback_Completed.AddListener([&] { ++hidden; });
    v.ShowView();
    Frames(40);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(v.IsHidden());
    EXPECT_FALSE(v.gameObject().activeSelf());
}

TEST_F(View, ViewDeactivatedDuringItsShowCanBeShownAgain) {
    PVUIView& v = MakeView(FadePreset(UIAnimationType::Show, 0, 0.5f), nullptr);
    Frames(1);
    int done = 0;
    v.ShowBehavior.onCallback_Completed.AddListener([&] { ++done; });
    v.ShowView();
    Frames(5);
    // Deactivates the parent; the view itself is never told to hide.
    canvas->SetActive(false);  // the whole screen goes away mid-show
    Frames(40);
    EXPECT_EQ(done, 0);
    canvas->SetActive(true);
    v.ShowView();  // not refused as "already showing"
    EXPECT_TRUE(v.IsShowing());
    // A full new show takes 0.5 + 0.1 s, which is 36 frames.
    Frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(v.IsVisible());
}

}  // namespace
