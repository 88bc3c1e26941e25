/*
 * Checks the animation record's derived times first, then the component that plays such records on
 * a node. The Toolkit tests place a node, run one frame, and compare its pose with the start
 * values. Show, State and Punch relate to those values differently: a show ends at them, a state
 * ends at an offset from them, and a punch returns to the scale it began with.
 */
#include <gtest/gtest.h>

#include "UITestUtil.h"

using namespace uitest;
using eng::UIAnimation;
using eng::UIAnimationType;
using eng::Vec3;

namespace {

TEST(UIAnimationRecord, DerivedValuesCountOnlyEnabledChannels) {
    struct Ch {
        bool on;
        float delay, duration;
    };
    struct Case {
        Ch move, rotate, scale, fade;
        bool enabled;
        float delay, total;
    };
    // The delay is the earliest start among enabled channels and the total is the latest end. In
    // the third case that is min(0.3, 0.1) = 0.1 and max(0.3 + 0.1, 0.1 + 0.2) = 0.4; the 5 s
    // rotation is off and does not count. With no channel enabled both are 0.
    const Case cases[] = {
        {{false, 0.5f, 1}, {false, 0, 2}, {false, 0, 0}, {false, 0, 0}, false, 0, 0},
        {{true, 0.2f, 0.5f}, {}, {}, {}, true, 0.2f, 0.7f},
        {{true, 0.3f, 0.1f}, {false, 0, 5}, {true, 0.1f, 0.2f}, {}, true, 0.1f, 0.4f},
        {{}, {true, 0.4f, 0.4f}, {}, {true, 0.6f, 0.1f}, true, 0.4f, 0.8f},
    };
    for (const Case& c : cases) {
        UIAnimation a;
        auto set = [](eng::UIAnimChannel& ch, Ch v) {
            ch.enabled = v.on;
            ch.startDelay = v.delay;
            ch.duration = v.duration;
        };
        set(a.move, c.move);
        set(a.rotate, c.rotate);
        set(a.scale, c.scale);
        set(a.fade, c.fade);
        EXPECT_EQ(a.IsEnabled(), c.enabled);
        EXPECT_FLOAT_EQ(a.StartDelay(), c.delay);
        EXPECT_FLOAT_EQ(a.TotalDuration(), c.total);
    }
}

class Toolkit : public ::testing::Test, public Fixture {
  protected:
    // Image and canvas group get different alphas, 0.8 and 0.5, so a test can tell which of them
    // was read or written.
    eng::UIAnimComponent& Node(Vec3 at, bool canvasGroup = false) {
        eng::Engine::BuildScope scope(e);
        auto& go = e.CreateUIObject("node", &canvas->transform());
        go.rectTransform()->SetAnchoredPosition(at.xy());
        go.AddComponent<eng::Image>().color = eng::Color{1, 1, 1, 0.8f};
        if (canvasGroup) go.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
        return go.AddComponent<eng::UIAnimComponent>();
    }
    static UIAnimation Anim(UIAnimationType kind) {
        UIAnimation a;
        a.animationType = kind;
        return a;
    }
};

TEST_F(Toolkit, ShowValuesAreRelativeToTheStartValues) {
    auto& n = Node({30, 40}, true);
    Frames(1);
    EXPECT_FLOAT_EQ(n.startAlpha, 0.5f);  // the canvas group's alpha wins over the image's
    UIAnimation a = Anim(UIAnimationType::Show);
    a.move.enabled = true;
    a.move.duration = 0.2f;
    a.move.from = {0, -100};
    a.fade.enabled = true;
    a.fade.duration = 0.2f;
    a.fade.from = 0;
    a.fade.to = 1;
    n.PlayMove(a, n.GetMoveFrom(a), n.GetMoveTo(a));
    n.PlayFade(a, n.GetFadeFrom(a), n.GetFadeTo(a));
    // The from value is an offset: (30, 40) + (0, -100) gives (30, -60). No frame has run, so the
    // play calls must set it themselves.
    EXPECT_EQ(n.Position(), Vec3(30, -60, 0));  // at its from value at once
    EXPECT_FLOAT_EQ(n.Alpha(), 0);
    Frames(15);
    EXPECT_EQ(n.Position(), Vec3(30, 40, 0));
    // Fading to 1 means the full start alpha, so the fade ends at 0.5 and not at 1.
    EXPECT_FLOAT_EQ(n.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(n.GetComponent<eng::Image>()->color->a, 0.8f);  // untouched
}

TEST_F(Toolkit, StopCompletesOnlyTheGivenKind) {
    auto& n = Node({0, 0});
    Frames(1);
    UIAnimation show = Anim(UIAnimationType::Show);
    show.move.enabled = true;
    show.move.duration = 1;
    show.move.from = {0, -500};
    UIAnimation punch = Anim(UIAnimationType::Punch);
    punch.scale.enabled = true;
    punch.scale.duration = 1;
    punch.scale.by = {0.3f, 0.3f, 0};
    n.PlayMove(show, n.GetMoveFrom(show), n.GetMoveTo(show));
    n.PlayPunchScale(punch);
    // About 0.17 s of 1 s, so both animations are still under way when the first is stopped.
    Frames(10);
    n.StopAnimations(UIAnimationType::Show);
    EXPECT_EQ(n.Position(), Vec3(0, 0, 0));  // jumped to its end
    EXPECT_FALSE(n.IsPlaying(UIAnimationType::Show));
    EXPECT_TRUE(n.IsPlaying(UIAnimationType::Punch));
    n.StopAnimations(UIAnimationType::Punch);
    EXPECT_EQ(n.transform().localScale(), Vec3::One());  // a punch ends where it started
}

TEST_F(Toolkit, StateGoesFromTheCurrentValueToStartPlusBy) {
    auto& n = Node({10, 10});
    Frames(1);
    // Moves the node off its start position, so that the current and the start value can be told
    // apart.
    n.SetPosition({50, 50});
    UIAnimation s = Anim(UIAnimationType::State);
    s.move.enabled = true;
    s.move.duration = 0.5f;
    s.move.by = {0, 20};
    s.scale.enabled = true;
    s.scale.duration = 0.5f;
    s.scale.by = {0.2f, 0.2f, 0};
    n.PlayStateMove(s);
    n.PlayStateScale(s);
    EXPECT_EQ(n.Position(), Vec3(50, 50, 0));
    n.StopAnimations(UIAnimationType::State);
    // The target is start plus by, (10, 10) + (0, 20), and not (50, 70) as it would be from the
    // current position. Stopping jumps there without a frame.
    EXPECT_EQ(n.Position(), Vec3(10, 30, 0));
    EXPECT_NEAR(n.transform().localScale().x, 1.2f, 1e-5);
    n.ResetToStartValues();
    EXPECT_EQ(n.Position(), Vec3(10, 10, 0));
    EXPECT_EQ(n.transform().localScale(), Vec3::One());
}

}  // namespace
