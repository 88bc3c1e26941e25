/*
 * Runs tweens through whole engine frames and checks both the values they leave on transforms, UI
 * nodes and sprites and how often their callbacks fired. The easing curves come first, as plain
 * functions of progress. The tween tests then share a fixture that builds one engine with one
 * object and steps it either in frames of 1/60 s or in single large steps. Callbacks capture test
 * locals by reference, so a tween that can still run has to be killed before those locals leave
 * scope if the engine is to tick again. The last group runs pairs of equal tweens side by side and
 * demands identical values on every frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "platform/UI.h"

using namespace eng;

namespace {

// ---- easing curves ------------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

// Midpoints follow from each curve's formula at t = 0.5. InQuad gives 0.5 squared = 0.25, InExpo
// 2^-5 = 0.03125, InCirc 1 - sqrt(0.75) = 0.1339746. An out curve has one minus its in curve's
// value, so OutQuad is 0.75, and the in-out curves pass through 0.5. Back and elastic leave the 0
// to 1 range on purpose: InBack dips to -0.0876975 and OutBack overshoots by the same amount.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
    for (const auto& c : kEaseCases) {
        // The raw curve is tested only from 0 to 1. Clamping belongs to Evaluate, which must agree
        // with the raw curve inside that range and return exactly 0 or 1 outside it.
        const EaseFn f = EaseFunction(c.ease);
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(f(0), 0, 1e-6);
        EXPECT_NEAR(f(1), 1, 1e-6);
        EXPECT_NEAR(f(0.5f), c.mid, 1e-5);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.5f), f(0.5f));
        EXPECT_EQ(Evaluate(c.ease, -1), 0);  // progress is clamped
        EXPECT_EQ(Evaluate(c.ease, 2), 1);
    }
}

TEST(Ease, OutCurvesMirrorTheirInCurvesAndInOutJoinsBothHalves) {
    // (in, out, in-out) of each family; back and elastic use their own in-out shape.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    };
    for (const auto& fam : families) {
        SCOPED_TRACE(static_cast<int>(fam[0]));
        const EaseFn in = EaseFunction(fam[0]), out = EaseFunction(fam[1]),
                     io = EaseFunction(fam[2]);
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // The out curve is the in curve turned by half a turn. For the quadratic family at t =
            // 0.25 that is 1 - 0.75 squared = 0.4375.
            EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-5);
            // The first half of an in-out curve is the in curve at double speed and half height:
            // quadratic at t = 0.25 gives in(0.5) / 2 = 0.125. Back is left out here but still has
            // to pass the mirror check above.
            if (fam[0] != Ease::InBack && t < 0.5f) {
                EXPECT_NEAR(io(t), in(2 * t) / 2, 1e-5);
            }
        }
    }
    // The upper bound leaves a sliver above 1 for float rounding where the curve touches its end
    // value.
    for (float t = 0; t <= 1; t += 0.01f) {  // bounces land, never pass through the floor
        EXPECT_GE(Evaluate(Ease::OutBounce, t), 0);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.000001f);
    }
}

// ---- tweens -------------------------------------------------------------------------------

struct Counts {
    // One counter for each hook. `step` counts finished loops, so a tween with three loops ends
    // with step 3 but complete 1 and kill 1; `update` counts the frames on which the tween
    // advanced.
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;
};

// Hooks up the counters and hands the tween back, so that a test can go on chaining settings. The
// lambdas hold `c` by reference, so it has to outlive the tween or the tween has to be killed
// first.
Tween Count(Tween t, Counts& c) {
    return t.OnStart([&c] { ++c.start; })
        .OnUpdate([&c] { ++c.update; })
        .OnStepComplete([&c] { ++c.step; })
        .OnComplete([&c] { ++c.complete; })
        .OnKill([&c] { ++c.kill; });
}

// The engine has to stay the first member: the references below are bound from it in declaration
// order. Each test gets a fixture of its own, so time settings and leftover tweens do not carry
// over to the next test.
struct TweenTest : ::testing::Test {
    Engine e;
    TweenManager& tw = e.tweens();
    GameObject& go = e.CreateObject("tile");
    Transform& tr = go.transform();

    // The fixed step turns durations into frame counts: 0.1 s is 6 frames, 0.25 s is 15 and 0.5 s
    // is 30. The tests rely on loop ends and callbacks falling on exactly those frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(1.0 / 60);
    }
    // One frame of `seconds` (the long-frame clamp lifted).
    void BigStep(double seconds) {
        // The raised limit stays for the rest of the test. It lies well above the largest step
        // used here, 10 s, so each step reaches the tweens in full.
        e.time.maximumDeltaTime = 100;
        e.Tick(seconds);
    }
    float X() const { return tr.localPosition().x; }
};

TEST_F(TweenTest, MoveReachesItsEndExactlyOnTheLastFrameAndThenDies) {
    Counts c;
    Tween t = Count(tw.LocalMove(tr, {3, -4, 1}, 0.5f).SetEase(Ease::InOutCubic), c);
    Frames(15);
    EXPECT_NEAR(X(), 1.5f, 1e-4);  // in-out curves pass the middle at half time
    // That makes 29 of 30 frames. The tween must still be short of its end and alive, so finishing
    // one frame early would show here.
    Frames(14);
    EXPECT_LT(X(), 3);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    // Compared exactly, not within a tolerance: the last frame has to land on the end value
    // itself, with no rounding left over from the steps.
    EXPECT_EQ(tr.localPosition(), (Vec3{3, -4, 1}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tw.ActiveCount(), 0);
    EXPECT_EQ(c.start, 1);
    // The final frame counts as an update too, so 0.5 s gives 30 and not 29.
    EXPECT_EQ(c.update, 30);
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, DelayedAndRelativeTweensReadTheirStartWhenTheDelayEnds) {
    Counts c;
    Count(tw.LocalMoveX(tr, 1, 0.25f).SetDelay(0.25f).SetRelative().SetEase(Ease::Linear), c);
    Frames(10);
    tr.SetLocalPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    // Fifteen frames use up the 0.25 s delay exactly, and the tween has still not started. OnStart
    // comes on frame 16, the first with time beyond the delay, and that frame already moves the
    // tween, so the end falls on frame 30 in total.
    Frames(5);
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(X(), 5);
    Frames(1);
    EXPECT_EQ(c.start, 1);
    Frames(13);
    EXPECT_EQ(c.complete, 0);
    Frames(1);
    EXPECT_EQ(c.complete, 1);
    // The relative end is counted from the position read at the start, 5 + 1 = 6. Reading it when
    // the tween was created would have given 1.
    EXPECT_EQ(X(), 6);
}

TEST_F(TweenTest, LoopEndpointsAfterNLoops) {
    struct Case {
        LoopType type;
        int loops;
        float endX;
    } cases[] = {
        {LoopType::Restart, 3, 2},     {LoopType::Yoyo, 2, 0},        {LoopType::Yoyo, 3, 2},
        {LoopType::Incremental, 3, 6}, {LoopType::Incremental, 1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type) * 10 + k.loops);
        // The tween reads its start from the transform, so what the case before left behind has to
        // be cleared. From 0 to 2, Restart ends at 2 after three loops, Yoyo at 0 after two
        // because the second runs back, and Incremental at 3 * 2 = 6 because each loop adds its
        // distance to the last.
        tr.SetLocalPosition({0, 0, 0});
        Counts c;
        Tween t = Count(tw.LocalMoveX(tr, 2, 0.25f).SetLoops(k.loops, k.type), c);
        // One frame short of the end: for three loops this is frame 44 of 45, with two loop ends
        // reported and the third still to come.
        Frames(15 * k.loops - 1);
        EXPECT_EQ(c.step, k.loops - 1);
        EXPECT_TRUE(t.IsActive());
        Frames(1);
        EXPECT_FLOAT_EQ(X(), k.endX);
        EXPECT_EQ(c.step, k.loops);
        EXPECT_EQ(c.complete, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, YoyoPlaysTheSecondLoopAsTheMirrorOfTheFirst) {
    tw.LocalMoveX(tr, 4, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(6);
    const float early = X();
    // This is 54 frames in all, 0.9 s of 1.0 s. The way back has to retrace the curve, giving 4 *
    // 0.2 squared = 0.16 at both moments. A fresh InQuad from 4 down to 0 would stand at 1.44
    // here.
    Frames(48);  // 0.1 s before the end of the second loop
    EXPECT_NEAR(X(), early, 1e-4);
}

TEST_F(TweenTest, EndlessLoopKeepsGoingUntilKilled) {
    Counts c;
    Tween t = Count(tw.LocalRotate(tr, {0, 0, 90}, 0.5f)
                        .SetRelative()
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental),
                    c);
    Frames(120);
    EXPECT_TRUE(t.IsActive());
    // Two seconds hold four loops of 0.5 s, and each adds 90 degrees to the last, which makes 360.
    EXPECT_EQ(c.step, 4);
    EXPECT_NEAR(tr.localEulerAngles().z, 360, 1e-3);  // a steady turn of 180 degrees a second
    EXPECT_NEAR(t.Elapsed(), 2.0f, 1e-4);
    // Duration counts the loops unless told not to, so an endless tween reports infinity while one
    // loop is still 0.5 s.
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    t.Kill();
    const float z = tr.localEulerAngles().z;
    Frames(10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tr.localEulerAngles().z, z);
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(c.kill, 1);
    // Completing an endless tween ends it where its current loop ends.
    Tween again = tw.LocalMoveX(tr, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(40);  // in the second (backward) loop
    again.Complete();
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, AbsoluteTurnFarBelowTheStartSpinsTheLongWayByWholeTurns) {
    // From 100 degrees to 3 * 45 - 1800: clockwise by 1405 degrees, resting at 135 (mod 360).
    tr.SetLocalEulerAngles({0, 0, 460});  // reported as 100
    // The target is -1665. The plain difference from 100 is -1765, yet the expected turn is one
    // whole turn less, -1405, so the start is counted as 100 - 360 = -260. The end keeps the
    // requested number and is not folded into one turn.
    tw.Rotate(tr, {0, 0, 3 * 45 - 1800}, 5.0f).SetEase(Ease::InOutExpo);
    Frames(1);
    EXPECT_NEAR(tr.rotationZ(), -260, 1);  // the same angle as 460, barely turned
    Frames(149);
    // Frame 150 is half of the 5 s, where the in-out curve stands at 0.5: -260 - 702.5 = -962.5.
    EXPECT_NEAR(tr.rotationZ(), -260 - 1405 / 2.f, 1e-2);
    Frames(150);
    EXPECT_EQ(tr.rotationZ(), 3 * 45 - 1800);
    // A short absolute turn takes the short way.
    tw.Rotate(tr, {0, 0, 170}, 0.1f);
    Frames(6);
    EXPECT_FLOAT_EQ(tr.rotationZ(), 170);
}

TEST_F(TweenTest, PunchesSwingAboutTheStartAndComeBackToItExactly) {
    GameObject& ui = e.CreateUIObject("button");
    RectTransform& rt = *ui.rectTransform();
    rt.SetAnchoredPosition({10, 20});
    tr.SetLocalPosition({1, 2, 0});
    tr.SetLocalScale({1.5f, 1.5f, 1.5f});
    // Each case builds its tween only when its turn comes, so one punch runs at a time and none
    // disturbs the value another case is reading.
    struct Case {
        std::function<Tween()> make;
        std::function<float()> read;
        float start, punch;
    } cases[] = {
        {[&] {
             return tw.PunchPosition(tr, {0.5f, 0, 0}, 0.5f, 10, 1);
         },
         [&] { return tr.localPosition().x; }, 1, 0.5f},
        {[&] {
             return tw.PunchAnchorPos(rt, {0, 30}, 0.5f, 6, 1);
         },
         [&] { return rt.anchoredPosition().y; }, 20, 30},
        {[&] {
             return tw.PunchRotation(tr, {0, 0, 20}, 0.5f, 6, 2);
         },
         [&] { return tr.localEulerAngles().z; }, 0, 20},
        {[&] {
             // Three loops check that every repeat swings about the same start. If a loop began
             // from a drifted value, the exact comparison at the end would fail.
             return tw.PunchScale(tr, {0.3f, 0.3f, 0.3f}, 0.5f, 10, 2).SetLoops(3);
         },
         [&] { return tr.localScale().x; }, 1.5f, 0.3f},
    };
    for (const Case& k : cases) {
        Tween t = k.make().SetEase(Ease::Linear);
        // Both extremes begin at the start value, so a tween that never moves it fails the two
        // strict checks below. For the anchored case, start 20 and punch 30, the peak has to lie
        // above 38 and at most a hair over 50, and the lowest value below 20. The rotation case
        // needs angles read back with their sign, since the swing goes below 0.
        float lo = k.start, hi = k.start;
        while (t.IsActive()) {
            Frames(1);
            lo = std::min(lo, k.read());
            hi = std::max(hi, k.read());
        }
        EXPECT_EQ(k.read(), k.start);
        EXPECT_GT(hi, k.start + 0.6f * k.punch);  // swings out towards the punch
        EXPECT_LE(hi, k.start + k.punch * 1.0001f);
        EXPECT_LT(lo, k.start);  // and back past the start
    }
}

TEST_F(TweenTest, SequenceFiresInsertedCallbacksOnceInTimeOrderAtTheirFrames) {
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        return [&log, what, this] {
            log.push_back(std::string(what) + "@" + std::to_string(e.time.frameCount));
        };
    };
    Counts c;
    Tween seq = Count(tw.Sequence(), c);
    // The callbacks are added out of time order on purpose. Firing follows their times, and the
    // two at 0.3 s keep the order in which they were added.
    seq.Insert(0, tw.LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, note("c"))
        .InsertCallback(0, note("zero"))
        .InsertCallback(0.3f, note("b"))
        .Insert(0.5f, tw.Scale(tr, 2, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.3f, note("b2"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frames(60);
    // The frame number is the time times 60: 0.3 s is frame 18 and 0.75 s is frame 45. The
    // callback at time 0 does not run while it is being added; it waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "b@18", "b2@18", "c@45"}));
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(c.complete, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, OneLargeStepFiresEachCallbackOnceInOrderWithChildrenWhereTheyBelong) {
    std::vector<std::string> log;
    tr.SetLocalPosition({0, 0, 0});
    Tween seq = tw.Sequence();
    // Append starts at the current end of the sequence and Join at the start of the step appended
    // last. So the move along x takes 0 to 0.5 s, the scale and the move along y share 0.5 to 1.0
    // s, and the interval carries the end to 1.25 s.
    seq.Append(tw.LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("x=" + std::to_string(X())); })
        .Append(tw.Scale(tr, 3, 0.5f).SetEase(Ease::Linear))
        .Join(tw.LocalMoveY(tr, 2, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, [&] { log.push_back("s=" + std::to_string(tr.localScale().x)); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("end"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    BigStep(5);
    // The single step passes the whole sequence, yet each callback sees the children as they stand
    // at its own time: at 0.75 s the scale is halfway from 1 to 3, which is 2, and not its final
    // 3.
    EXPECT_EQ(log, (std::vector<std::string>{"x=1.000000", "s=2.000000", "end"}));
    EXPECT_EQ(tr.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(tr.localScale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceCarriesLeftoverTimeAcrossLoops) {
    struct Case {
        LoopType type;
        std::vector<double> steps;  // one engine frame each
        int fired, passes;
        float endX;
    } cases[] = {
        // 0.5 s sequence, a callback at 0.25 s, three loops.
        {LoopType::Restart, {1.4}, 3, 2, 0.8f},
        {LoopType::Restart, {1.4, 0.2}, 3, 3, 1},
        {LoopType::Restart, {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, 3, 3, 1},
        // Backward (yoyo) passes only rewind the children.
        {LoopType::Yoyo, {0.6}, 1, 1, 0.8f},
        {LoopType::Yoyo, {5}, 2, 3, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.steps.size() * 10 + static_cast<int>(k.type));
        tr.SetLocalPosition({0, 0, 0});
        int fired = 0;
        Counts c;
        Count(tw.Sequence(), c)
            .Insert(0, tw.LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
            .InsertCallback(0.25f, [&] { ++fired; })
            .SetLoops(3, k.type);
        // A step of 1.4 s with Restart covers two loops of 0.5 s and 0.4 s of the third. The
        // callback fires at 0.25, 0.75 and 1.25 s, and x stands at 0.4 / 0.5 = 0.8. With Yoyo, 0.6
        // s is 0.1 s into the way back, so x is also 0.8 but the callback has fired only once.
        for (double s : k.steps) BigStep(s);
        EXPECT_EQ(fired, k.fired);
        EXPECT_EQ(c.step, k.passes);
        EXPECT_NEAR(X(), k.endX, 1e-5);
        // Some cases stop before the last loop. Their tweens hold references to `fired` and `c`,
        // which end with this iteration, and would go on moving the transform during the next
        // case.
        tw.KillAll();
    }
}

TEST_F(TweenTest, EndlessYoyoSequencePlaysForwardThenBackwardThroughLoopingChildren) {
    // The shape of the icon effect: a looping scale, then punches at 2 s; the whole sequence
    // goes back and forth without end.
    Counts c;
    Tween seq = Count(tw.Sequence(), c);
    // Five loops of 0.4 s fill exactly 2 s, and as an odd number of yoyo loops they end at 1.1.
    // The punches therefore start from that scale and return to it at 3 s.
    seq.Insert(0, tw.Scale(tr, 1.1f, 0.4f).SetEase(Ease::Linear).SetLoops(5, LoopType::Yoyo))
        .Insert(2.0f, tw.PunchRotation(tr, {0, 0, 20}, 1.0f, 6, 2).SetEase(Ease::OutQuart))
        .Insert(2.0f, tw.PunchScale(tr, {0.1f, 0.1f, 0.1f}, 1.0f, 2, 1).SetEase(Ease::OutQuart))
        .SetLoops(-1, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(seq.Duration(false), 3.0f);
    Frames(24);  // 0.4 s: the top of the first swell
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.1f);
    Frames(156);  // 3 s: forward pass done, the punches back at rest
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.1f);
    EXPECT_EQ(tr.localEulerAngles().z, 0);
    EXPECT_EQ(c.step, 1);
    // The sequence's own time is now 6 - 4 = 2 s, where the punches are back at their start and
    // the swell is at its last top.
    Frames(60);  // 4 s: backward through the punches, then the swell shrinks again
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.1f);
    Frames(120);  // 6 s: back at the very start
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.0f);
    EXPECT_EQ(c.step, 2);
    Frames(24);
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.1f);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(c.complete, 0);
    seq.Kill();  // before `c` goes away
}

TEST_F(TweenTest, NestedSequenceFiresItsCallbacksInTheOuterTimeOrderOnEveryLoop) {
    std::vector<std::string> log;
    auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
    Tween inner = tw.Sequence()
                      .InsertCallback(0, note("inner0"))
                      .InsertCallback(0.2f, note("inner.2"))
                      .Insert(0, tw.LocalMoveX(tr, 1, 0.4f).SetEase(Ease::Linear));
    // The inner sequence begins at 0.5 s, so its callbacks belong at 0.5 and 0.7 s of the outer
    // one, between those at 0.1, 0.6 and 0.8 s. Its 0.4 s also set the length of an outer loop,
    // 0.9 s.
    tw.Sequence()
        .InsertCallback(0.6f, note("outer.6"))
        .Insert(0.5f, inner)
        .InsertCallback(0.1f, note("outer.1"))
        .InsertCallback(0.8f, note("outer.8"))
        .SetLoops(2);
    BigStep(0.65);
    EXPECT_EQ(log, (std::vector<std::string>{"outer.1", "inner0", "outer.6"}));
    // At 0.65 s the inner move is 0.15 s into its 0.4 s, which is 0.375.
    EXPECT_NEAR(X(), 0.375f, 1e-5);
    BigStep(10);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer.1", "inner0", "outer.6", "inner.2", "outer.8",
                                        "outer.1", "inner0", "outer.6", "inner.2", "outer.8"}));
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingRunsWhatIsLeftAndStartsTweensStillInTheirDelay) {
    std::vector<int> fired;
    Counts c;
    Tween seq = Count(tw.Sequence(), c)
                    .InsertCallback(0.1f, [&] { fired.push_back(1); })
                    .Insert(0.2f, tw.LocalMoveX(tr, 1, 0.5f).SetRelative())
                    .InsertCallback(0.3f, [&] { fired.push_back(3); })
                    .InsertCallback(2, [&] { fired.push_back(20); });
    // After 0.15 s only the callback at 0.1 s is due, and the child at 0.2 s has not read its
    // start yet. Moving the transform to 5 now therefore shifts its relative end to 6, even though
    // Complete runs it all at once.
    Frames(9);
    EXPECT_EQ(fired, std::vector<int>{1});
    tr.SetLocalPosition({5, 0, 0});
    seq.Complete();
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 20}));
    EXPECT_EQ(X(), 6);
    EXPECT_EQ(c.complete, 1);
    EXPECT_FALSE(seq.IsActive());

    Counts d;
    Tween delayed = Count(tw.Scale(tr, 3, 1).SetDelay(5), d);
    // Kill with true completes the tween first. The five-second delay is skipped, but the tween
    // still has to start, since that is when it reads the value it leaves from.
    delayed.Kill(true);
    EXPECT_EQ(tr.localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(d.start, 1);
    EXPECT_EQ(d.complete, 1);

    int now = 0;
    Tween instant = tw.DelayedCall(0, [&] { ++now; });
    // A delay of zero does not call back from inside DelayedCall; the tween waits for the next
    // frame.
    EXPECT_EQ(tw.ActiveCount(), 1);
    Frames(1);
    EXPECT_EQ(now, 1);
    EXPECT_FALSE(instant.IsActive());
}

TEST_F(TweenTest, InstantTweensApplyOnTheFirstFrameOrWhenTheirSequenceReachesThem) {
    tw.LocalMoveY(tr, -5, 0);
    Frames(1);
    EXPECT_EQ(tr.localPosition().y, -5);
    Tween seq = tw.Sequence()
                    .Append(tw.LocalMoveX(tr, 1, 0.5f))
                    .Append(tw.Scale(tr, 2, 0))
                    .Append(tw.LocalMoveY(tr, 0, 0));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(29);
    // Steps without length add nothing to the duration, but they still wait for their place. On
    // frame 30 the move ends, and the scale and the y move apply in that same frame.
    EXPECT_EQ(tr.localScale().x, 1);
    Frames(1);
    EXPECT_EQ(tr.localScale().x, 2);
    EXPECT_EQ(tr.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
    GameObject& other = e.CreateObject("other");
    SpriteRenderer& sr = go.AddComponent<SpriteRenderer>();
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        tr.SetLocalPosition({0, 0, 0});
        tr.SetLocalScale({1, 1, 1});
        Counts move, seq, fade, elsewhere;
        Count(tw.LocalMoveX(tr, 4, 1), move);
        Count(tw.Sequence(), seq)
            .Insert(0.5f, tw.Scale(tr, 2, 1))
            .Insert(0, tw.LocalMoveX(other.transform(), 1, 3));
        Count(tw.Fade(sr, 0, 1), fade);
        Count(tw.LocalMoveX(other.transform(), 1, 1), elsewhere);
        Frames(6);
        // By transform: the moves and the sequence holding the scale, not the sprite's fade.
        EXPECT_EQ(tw.Kill(tr, complete), 2);
        EXPECT_EQ(move.kill, 1);
        EXPECT_EQ(seq.kill, 1);
        EXPECT_EQ(move.complete, complete ? 1 : 0);
        EXPECT_EQ(seq.complete, complete ? 1 : 0);
        if (complete) {
            EXPECT_EQ(X(), 4);
            EXPECT_EQ(tr.localScale().x, 2);
        } else {
            EXPECT_LT(X(), 4);
            EXPECT_EQ(tr.localScale().x, 1);  // its start time was not reached
        }
        EXPECT_EQ(fade.kill, 0);
        // By object: whatever is left on it.
        EXPECT_EQ(tw.Kill(go, complete), 1);
        EXPECT_EQ(fade.complete, complete ? 1 : 0);
        if (complete) {
            EXPECT_EQ(sr.color->a, 0);
        }
        EXPECT_EQ(tw.Kill(go, complete), 0);
        EXPECT_EQ(elsewhere.kill, 0);
        EXPECT_EQ(tw.ActiveCount(), 1);
        // The remaining tween still points at `elsewhere`, which ends with this pass. The alpha is
        // then set back so that the second pass also fades from 1.
        tw.KillAll();
        sr.color = sr.color->WithAlpha(1);
    }
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    GameObject& owner = e.CreateObject("owner");
    Counts move, seq, delayed;
    int called = 0;
    Tween t = Count(tw.LocalMoveX(tr, 4, 1), move);
    Tween s = Count(tw.Sequence(), seq).Insert(0, tw.Scale(tr, 2, 1)).InsertCallback(0.5f, [&] {
        ++called;
    });
    Tween d = Count(tw.DelayedCall(
                        0.5f, [&] { ++called; }, &owner),
                    delayed);
    Frames(6);
    // An ordinary kill calls OnKill, but losing the target ends a tween with neither OnKill nor
    // OnComplete. The delayed call has no value to drive, so it is tied to `owner` and goes when
    // that object does.
    e.Destroy(go);
    e.Destroy(owner);
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(called, 0);
    for (const Counts* c : {&move, &seq, &delayed}) {
        EXPECT_EQ(c->complete, 0);
        EXPECT_EQ(c->kill, 0);
    }
    EXPECT_EQ(move.update, 6);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceGoesOnWhenOnlySomeOfItsTargetsAreDestroyed) {
    GameObject& a = e.CreateObject("a");
    GameObject& b = e.CreateObject("b");
    Counts seq, first;
    Count(tw.Sequence(), seq)
        .Insert(0, Count(tw.LocalMoveX(a.transform(), 1, 1), first))
        .Insert(0, tw.LocalMoveX(b.transform(), 1, 1));
    Frames(6);
    e.Destroy(a);
    // These 60 frames on top of the first 6 go past the 1 s duration, so the sequence can complete
    // on the child that is left. The lost child keeps its 6 updates and reports no end of its own.
    Frames(60);
    EXPECT_EQ(b.transform().localPosition().x, 1);
    EXPECT_EQ(seq.complete, 1);
    EXPECT_EQ(first.update, 6);
    EXPECT_EQ(first.complete + first.kill, 0);
}

TEST_F(TweenTest, CallbacksMayKillThemselvesOthersOrEverything) {
    GameObject& b = e.CreateObject("b");
    GameObject& c = e.CreateObject("c");
    Counts self, victim, late, spawned;
    bool spawnedOnce = false;
    Tween selfKiller;
    // The handle is declared first so that the lambda can refer to it and use it once it has been
    // assigned. This hook does its own counting and ends the tween on its third run.
    selfKiller = Count(tw.LocalMoveX(tr, 1, 1), self).OnUpdate([&] {
        if (++self.update == 3) selfKiller.Kill();
    });
    Tween victimTween = Count(tw.LocalMoveX(b.transform(), 1, 1), victim);
    // Tweens run in the order they were created, so the victim has had its update before this hook
    // kills it, and `after` still gets its turn in the same frame. On later frames the same Kill
    // meets a handle that is already dead.
    Tween killer = tw.LocalMoveX(c.transform(), 1, 1).OnUpdate([&] {
        victimTween.Kill();
        if (!spawnedOnce) Count(tw.LocalMoveY(c.transform(), 1, 1), spawned);  // begins next frame
        spawnedOnce = true;
    });
    Tween after = Count(tw.LocalMoveY(b.transform(), 1, 1), late);
    Frames(1);
    EXPECT_EQ(victim.update, 1);  // it ran before the killer this frame
    EXPECT_EQ(victim.kill, 1);
    EXPECT_EQ(late.update, 1);
    EXPECT_EQ(spawned.update, 0);
    // Five frames in all. The tween created inside the hook sat out the first one, hence its 4
    // updates.
    Frames(4);
    EXPECT_EQ(self.update, 3);
    EXPECT_EQ(self.kill, 1);
    EXPECT_FALSE(selfKiller.IsActive());
    EXPECT_EQ(victim.update, 1);
    EXPECT_EQ(spawned.update, 4);

    // KillAll from inside a callback, and a callback completing its own tween.
    Counts all;
    // This hook runs during the update loop and ends every tween, its own included, so the loop
    // has to cope with its entries dying under it.
    Count(tw.LocalMoveY(tr, 1, 1), all).OnUpdate([&] { tw.KillAll(); });
    Frames(1);
    EXPECT_EQ(tw.ActiveCount(), 0);
    EXPECT_EQ(late.kill, 1);
    Counts done;
    Tween completer;
    // Completing from its own hook on the first frame must put x at 7 and report the end once, not
    // again when the update returns.
    completer = Count(tw.LocalMoveX(tr, 7, 1), done).OnUpdate([&] { completer.Complete(); });
    Frames(1);
    EXPECT_EQ(done.complete, 1);
    EXPECT_EQ(done.kill, 1);
    EXPECT_EQ(X(), 7);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(after.IsActive());
}

TEST_F(TweenTest, SequenceCallbackKillingItsSequenceStopsLaterSteps) {
    std::vector<int> fired;
    Tween seq = tw.Sequence();
    seq.InsertCallback(0.1f, [&] { fired.push_back(1); })
        .InsertCallback(0.2f,
                        [&] {
                            fired.push_back(2);
                            seq.Kill();
                        })
        .InsertCallback(0.3f, [&] { fired.push_back(3); })
        .Insert(0, tw.LocalMoveX(tr, 1, 1).SetEase(Ease::Linear));
    // One step reaches past all three callbacks. The kill at 0.2 s has to stop the walk there: the
    // callback at 0.3 s stays silent and x remains at 0.2 instead of running on to 1.
    BigStep(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_NEAR(X(), 0.2f, 1e-5);  // children were brought up to the callback's time
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    GameObject& ui = e.CreateObject("ui");
    tw.LocalMoveX(tr, 1, 0.5f).SetUpdate(true);
    tw.LocalMoveX(ui.transform(), 1, 0.5f);
    int delayed = 0;
    tw.DelayedCall(0.25f, [&] { ++delayed; }).SetUpdate(true);
    // With a scale of 0 the scaled frame time is 0, so only the tweens set to unscaled time
    // advance; the plain move on `ui` stays at 0.
    e.time.timeScale = 0;
    Frames(30);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(ui.transform().localPosition().x, 0);
}

TEST_F(TweenTest, PauseHoldsATweenWherePlayResumesIt) {
    Tween t = tw.LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // These 30 frames would have finished the tween. Paused time is not made up afterwards, so it
    // needs its other 15 frames after Play.
    Frames(30);
    EXPECT_NEAR(X(), 0.5f, 1e-5);
    t.Play();
    Frames(15);
    EXPECT_EQ(X(), 1);
}

TEST_F(TweenTest, PropertyTweensEndOnTheirTargets) {
    GameObject& ui = e.CreateUIObject("ui");
    CanvasGroup& group = ui.AddComponent<CanvasGroup>();
    Image& image = ui.AddComponent<Image>();
    Slider& slider = ui.AddComponent<Slider>();
    SpriteRenderer& sprite = go.AddComponent<SpriteRenderer>();
    GameObject& parent = e.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& child = e.CreateObject("child", &parent.transform());
    float driven = 0;
    struct Case {
        const char* name;
        // The tween is built inside the loop, so it starts from whatever the earlier cases left.
        // The world cases depend on this order: with the parent at 10, the first takes the child
        // from local 0 to 12 - 10 = 2, and the next goes from there to 4, passing 3 at half time.
        std::function<Tween()> make;
        std::function<float()> read;
        float half, end;  // after 0.25 s and 0.5 s, linear
    } cases[] = {
        {"group alpha", [&] { return tw.Fade(group, 0, 0.5f); }, [&] { return group.alpha.get(); },
         0.5f, 0},
        {"image fill", [&] { return tw.Fill(image, 0.25f, 0.5f); },
         [&] { return image.fillAmount; }, 0.625f, 0.25f},
        {"graphic alpha", [&] { return tw.Fade(static_cast<Graphic&>(image), 0.5f, 0.5f); },
         [&] { return image.color->a; }, 0.75f, 0.5f},
        {"graphic colour",
         [&] {
             return tw.ColorTo(image, {0, 0, 1, 1}, 0.5f);
         },
         [&] { return image.color->r; }, 0.5f, 0},
        {"sprite alpha", [&] { return tw.Fade(sprite, 0, 0.5f); }, [&] { return sprite.color->a; },
         0.5f, 0},
        {"sprite colour",
         [&] {
             return tw.ColorTo(sprite, {1, 0, 0, 1}, 0.5f);
         },
         [&] { return sprite.color->g; }, 0.5f, 0},
        {"slider", [&] { return tw.SliderValue(slider, 1, 0.5f); }, [&] { return slider.value(); },
         0.5f, 1},
        {"anchored y", [&] { return tw.AnchorPosY(*ui.rectTransform(), -30, 0.5f); },
         [&] { return ui.rectTransform()->anchoredPosition().y; }, -15, -30},
        {"world x", [&] { return tw.MoveX(child.transform(), 12, 0.5f); },
         [&] { return child.transform().localPosition().x; }, 1, 2},
        // Moves between loop ends take a short way: through the parent's inverse, and through
        // the anchors of a UI node.
        {"world move of a child",
         [&] {
             return tw.Move(child.transform(), {14, 0, 0}, 0.5f);
         },
         [&] { return child.transform().localPosition().x; }, 3, 4},
        {"local move of a UI node",
         [&] {
             return tw.LocalMove(*ui.rectTransform(), {20, 0, 0}, 0.5f);
         },
         [&] { return ui.rectTransform()->anchoredPosition().x; }, 10, 20},
        {"float", [&] { return tw.Float(go, 2, 4, 0.5f, [&](float v) { driven = v; }); },
         [&] { return driven; }, 3, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.make().SetEase(Ease::Linear);
        Frames(15);
        EXPECT_NEAR(k.read(), k.half, 1e-4);
        Frames(15);
        EXPECT_EQ(k.read(), k.end);
    }
}

TEST_F(TweenTest, SequenceReportsEveryStepAndEveryLoopEnd) {
    Counts c;
    Count(tw.Sequence(), c).AppendInterval(0.25f).SetLoops(2);
    Frames(30);
    EXPECT_EQ(c.start, 1);
    // An interval alone is enough to make a sequence tick: two loops of 15 frames give 30 updates
    // although there is no child to drive.
    EXPECT_EQ(c.update, 30);
    EXPECT_EQ(c.step, 2);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, StaleAndEmptyHandlesControlNothing) {
    Tween none;
    // A default handle refers to no tween. Calls on it do nothing, and its duration reads as 0.
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0);
    Tween old = tw.LocalMoveX(tr, 1, 0.1f);
    Frames(7);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = tw.LocalMoveY(tr, 1, 0.5f);  // may reuse the old slot
    // If the old handle reached the tween now in its slot, Kill or Pause would fail the IsPlaying
    // check, and the completion hook would fail the test outright.
    old.Kill();
    old.Pause();
    old.SetEase(Ease::InBack).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(30);
    EXPECT_EQ(tr.localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, ChildrenAreDrivenOnlyByTheirSequence) {
    Tween child = tw.LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear);
    Tween seq = tw.Sequence().Insert(0.5f, child);
    // Once inserted, a child no longer counts as a running tween of its own.
    EXPECT_EQ(tw.ActiveCount(), 1);
    child.Kill();  // a child is controlled through its sequence
    // The sequence now stands at 0.5 s, exactly where the child begins, so x is still 0. The child
    // needs the next 30 frames to finish.
    Frames(30);
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(child.IsActive());
    Frames(30);
    EXPECT_EQ(X(), 1);
    EXPECT_FALSE(child.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

// ---- the common frame of a running tween -------------------------------------------------

// A tween without an OnUpdate takes the short step between its loop ends; one with an OnUpdate
// always takes the full one. Twins on two objects must stay bit-identical through loop ends,
// yoyo turns, pauses and changes made while they run.
struct TwinCase {
    const char* name;
    // Called once for each twin, so it has to build the tween from its arguments alone; anything
    // shared between the two calls could make them differ.
    std::function<Tween(TweenManager&, Transform&)> make;
};

const TwinCase kTwinCases[] = {
    {"endless yoyo move",
     [](TweenManager& tw, Transform& t) {
         return tw.LocalMove(t, {5, 3, 0}, 1).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
     }},
    {"loop ends on frame boundaries",
     [](TweenManager& tw, Transform& t) {
         // The twins run at half speed, so a loop of 0.25 s takes 30 frames and its end falls
         // exactly on one of them.
         return tw.LocalMoveY(t, 2, 0.25f).SetEase(Ease::Linear).SetLoops(5, LoopType::Yoyo);
     }},
    {"delayed incremental overshoot",
     [](TweenManager& tw, Transform& t) {
         return tw.LocalMoveX(t, 1, 0.3f)
             .SetEase(Ease::InOutBack)
             .SetDelay(0.1f)
             .SetLoops(3, LoopType::Incremental);
     }},
    {"world move",
     [](TweenManager& tw, Transform& t) {
         return tw.Move(t, {-2, 7, 1}, 0.7f);
     }},
    {"relative turn",
     [](TweenManager& tw, Transform& t) {
         return tw.LocalRotate(t, {0, 0, 400}, 0.6f).SetRelative().SetLoops(2);
     }},
    {"elastic scale",
     [](TweenManager& tw, Transform& t) {
         return tw.Scale(t, 2, 0.9f).SetEase(Ease::OutElastic).SetLoops(-1, LoopType::Restart);
     }},
    {"punch",
     [](TweenManager& tw, Transform& t) {
         return tw.PunchScale(t, {1, 1, 0}, 0.8f);
     }},
    {"unscaled",
     [](TweenManager& tw, Transform& t) { return tw.LocalMoveX(t, 9, 1.2f).SetUpdate(true); }},
};

TEST_F(TweenTest, TweensWithoutOnUpdateFollowTheSameValuesAsTweensWithOne) {
    // Half speed keeps scaled and unscaled time apart, so a twin that read the wrong clock would
    // drift away from the other.
    e.time.timeScale = 0.5f;
    for (const TwinCase& c : kTwinCases) {
        SCOPED_TRACE(c.name);
        Transform& fast = e.CreateObject("fast").transform();
        Transform& full = e.CreateObject("full").transform();
        Tween a = c.make(tw, fast);
        int updates = 0;
        Tween b = c.make(tw, full).OnUpdate([&updates] { ++updates; });
        // In 150 frames the scaled tweens miss 7 to the pause and 6 to the stopped game, which
        // leaves 137 at 1/120 s, about 1.14 s. That is enough to reach loop ends and turns.
        for (int frame = 0; frame < 150; ++frame) {
            switch (frame) {  // the same control calls on both, while they run
                case 20:
                    a.Pause(), b.Pause();
                    break;
                case 27:
                    a.Play(), b.Play();
                    break;
                case 40:
                    // A new curve makes the value jump in the middle of a loop, and both twins
                    // have to jump alike. The change of loops at frame 55 likewise alters tweens
                    // that are already under way, turning the endless ones finite.
                    a.SetEase(Ease::InCubic), b.SetEase(Ease::InCubic);
                    break;
                case 55:
                    a.SetLoops(4, LoopType::Yoyo), b.SetLoops(4, LoopType::Yoyo);
                    break;
                case 60:  // the game stops; unscaled tweens go on
                    e.time.timeScale = 0;
                    break;
                case 66:
                    // The scale has to be restored, as the next case runs on the same engine.
                    e.time.timeScale = 0.5f;
                    break;
            }
            Frames(1);
            // Exact comparison, since both ways of stepping must give the same bits. It stops at
            // the first frame that differs, which is the one worth looking at.
            ASSERT_EQ(fast.localPosition(), full.localPosition()) << "frame " << frame;
            ASSERT_EQ(fast.localEulerAngles(), full.localEulerAngles()) << "frame " << frame;
            ASSERT_EQ(fast.localScale(), full.localScale()) << "frame " << frame;
            ASSERT_EQ(a.IsActive(), b.IsActive()) << "frame " << frame;
            ASSERT_EQ(a.Elapsed(), b.Elapsed()) << "frame " << frame;
        }
        // Shows that the second twin really did call its hook; otherwise both might have taken the
        // same path and the comparison would prove nothing.
        EXPECT_GT(updates, 0);
        // Some cases are still running here, and the second twin's hook refers to `updates`, which
        // ends with this iteration.
        a.Kill(), b.Kill();
    }
}

TEST_F(TweenTest, TweenGainingAnOnUpdateWhileRunningCallsItEveryFrame) {
    Tween t = tw.LocalMoveX(tr, 1, 1).SetEase(Ease::Linear);
    Frames(10);
    int updates = 0;
    // The tween has already run ten frames without a hook. Setting one has to move it to the full
    // step at once, or some of the next ten calls would be missed.
    t.OnUpdate([&] { ++updates; });
    Frames(10);
    EXPECT_EQ(updates, 10);
}

TEST_F(TweenTest, RunningTweenStopsOnItsDestroyedTargetWhileOthersOutliveFreedObjects) {
    GameObject& other = e.CreateObject("other");
    GameObject& doomed = e.CreateObject("doomed");
    Tween keeps = tw.LocalMoveX(other.transform(), 1, 1).SetEase(Ease::Linear);
    Tween stops = tw.LocalMoveX(tr, 1, 1).SetEase(Ease::Linear);
    Tween freed = tw.LocalMoveX(doomed.transform(), 1, 1).SetEase(Ease::Linear);
    Frames(10);
    e.DestroyImmediate(doomed);                   // freed at once: no tween may touch it again
    GameObject& reuse = e.CreateObject("reuse");  // may take the freed slot
    Frames(5);
    e.Destroy(go);  // marked now, freed at the end of the frame
    const float x = X();
    // Called directly instead of through a Tick, so the object is marked as destroyed but not yet
    // freed. The tween has to notice the mark by itself and leave x alone.
    e.tweens().Update(1 / 60.f, 1 / 60.f);  // the tween phase right after the mark
    EXPECT_EQ(X(), x);
    Frames(5);
    EXPECT_FALSE(stops.IsActive());
    EXPECT_FALSE(freed.IsActive());
    EXPECT_TRUE(keeps.IsActive());
    // The direct update counts as a step too: 10 + 5 + 1 + 5 = 21 frames of 1/60 s.
    EXPECT_NEAR(other.transform().localPosition().x, 21 / 60.f, 1e-5);
    // If the tween of the freed object still wrote to its old place, the new object that may now
    // occupy it would have moved.
    EXPECT_EQ(reuse.transform().localPosition().x, 0);
}

}  // namespace
