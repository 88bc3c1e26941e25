/*
 * Checks timed sequences: coroutines that a component starts and the engine resumes as frames are
 * ticked. Each test starts sequences that append markers or frame numbers to a vector, runs frames
 * with RunFor, and compares the vector with the expected order. Together they fix when a wait
 * ends, how a nested sequence hands back to its caller, and how a sequence ends through its owner
 * or an exception. The frame numbers expected rely on ticks of 1/60 s starting from a new engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace eng;

namespace {

// Needs no behaviour of its own; it is something to start sequences on, and its type name appears
// in the report when one fails.
struct Owner : Component {};

struct Fixture : ::testing::Test {
    Engine e;
    // Initialised from `e`, so the engine must stay declared above it.
    Owner& owner = e.CreateObject("o").AddComponent<Owner>();
    std::vector<int> steps;
};

TEST_F(Fixture, RunsAtOnceThenResumesAtTheFirstFrameAfterTheWait) {
    auto seq = [](std::vector<int>& s, Engine& en) -> Co {
        s.push_back(0);
        co_await WaitForSeconds(0.5f);
        s.push_back(static_cast<int>(en.time.frameCount));
        co_await NextFrame();
        s.push_back(static_cast<int>(en.time.frameCount));
    };
    owner.StartCoroutine(seq(steps, e));
    // The part before the first wait has already run inside StartCoroutine, with no frame ticked.
    EXPECT_EQ(steps, std::vector<int>{0});
    testutil::RunFor(e, 1.0);
    // Half a second at 1/60 s a frame is 30 frames, so the wait ends in frame 30, and NextFrame
    // resumes in frame 31.
    EXPECT_EQ(steps, (std::vector<int>{0, 30, 31}));
}

TEST_F(Fixture, GameTimeWaitsPauseWithTimeScaleRealTimeOnesDoNot) {
    auto wait = [](std::vector<int>& s, bool real) -> Co {
        if (real)
            co_await WaitForSecondsRealtime(0.2f);
        else
            co_await WaitForSeconds(0.2f);
        s.push_back(real ? 1 : 2);
    };
    owner.StartCoroutine(wait(steps, true));
    owner.StartCoroutine(wait(steps, false));
    // Both waits are already under way when the game is paused. The 0.5 s that follow are enough
    // for the real-time one, while the other gains nothing until the scale is 1 again.
    e.time.timeScale = 0;
    testutil::RunFor(e, 0.5);
    EXPECT_EQ(steps, std::vector<int>{1});
    e.time.timeScale = 1;
    testutil::RunFor(e, 0.5);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(Fixture, DeactivatingOrDestroyingTheOwnerStopsLaterSteps) {
    auto seq = [](std::vector<int>& s) -> Co {
        s.push_back(1);
        co_await WaitForSeconds(0.1f);
        s.push_back(2);
    };
    owner.StartCoroutine(seq(steps));
    // Switching the owner off ends the sequence for good; switching it back on does not revive it,
    // so 2 is never recorded.
    owner.gameObject().SetActive(false);
    owner.gameObject().SetActive(true);
    testutil::RunFor(e, 0.5);
    EXPECT_EQ(steps, std::vector<int>{1});

    owner.StartCoroutine(seq(steps));
    // The restarted sequence has added its second 1 at once and is still waiting when its owner is
    // destroyed.
    e.Destroy(owner.gameObject());
    testutil::RunFor(e, 0.5);
    EXPECT_EQ(steps, (std::vector<int>{1, 1}));
}

TEST_F(Fixture, NestedSequenceResumesItsCallerInTheSameFrame) {
    auto child = [](std::vector<int>& s, Engine& en) -> Co {
        co_await WaitForSeconds(0.1f);
        s.push_back(static_cast<int>(en.time.frameCount));
    };
    // Captures `child` by reference, and a coroutine reaches its captures through the lambda
    // object, so both lambdas must outlive the running sequence. As locals of the test they do.
    auto parent = [&](std::vector<int>& s, Engine& en) -> Co {
        co_await child(s, en);
        s.push_back(static_cast<int>(en.time.frameCount));
    };
    owner.StartCoroutine(parent(steps, e));
    testutil::RunFor(e, 0.5);
    ASSERT_EQ(steps.size(), 2u);
    // Equal frame numbers show that the end of a nested sequence costs its caller no extra frame.
    EXPECT_EQ(steps[0], steps[1]);
}

TEST_F(Fixture, ASequenceMayStopItsOwnOwner) {
    auto seq = [](std::vector<int>& s, GameObject& go) -> Co {
        co_await NextFrame();
        go.SetActive(false);  // destroys this very sequence once it suspends
        // Still reached, because stopping takes effect at the next suspension and not in the
        // middle of a step.
        s.push_back(1);
        co_await NextFrame();
        s.push_back(2);
    };
    owner.StartCoroutine(seq(steps, owner.gameObject()));
    testutil::RunFor(e, 0.2);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(e.coroutines.Count(), 0u);
}

TEST_F(Fixture, AnEscapingExceptionStopsOnlyItsSequenceAndIsReportedWithTheOwner) {
    std::vector<std::string> log;
    Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    auto failing = [](std::vector<int>& s, bool atOnce) -> Co {
        s.push_back(1);
        if (atOnce) throw std::runtime_error("disk full");
        co_await NextFrame();
        s.push_back(2);
    };
    // A nested failure goes through its caller, which may catch it or let it escape too.
    auto caller = [&](std::vector<int>& s, bool catchIt) -> Co {
        // Waiting first makes the nested failure happen during a tick, unlike the one thrown
        // directly inside StartCoroutine.
        co_await NextFrame();
        try {
            co_await failing(s, true);
        } catch (const std::runtime_error&) {
            if (!catchIt) throw;
            s.push_back(10);
        }
        co_await NextFrame();
        s.push_back(11);
    };
    auto later = [](std::vector<int>& s) -> Co {
        co_await NextFrame();
        throw std::logic_error("bad state");
        s.push_back(99);
    };
    std::vector<int> survivor;
    owner.StartCoroutine(failing(steps, true));  // before its first wait
    owner.StartCoroutine(later(steps));
    owner.StartCoroutine(caller(steps, false));
    owner.StartCoroutine(caller(survivor, true));
    // Started without an owner, so the report has to describe it without a component or an object
    // name.
    e.coroutines.Start(later(steps), nullptr);
    testutil::RunFor(e, 0.2);
    // One 1 comes from the direct failure and one from the failure nested in `caller`; neither
    // goes on to its later steps.
    EXPECT_EQ(steps, (std::vector<int>{1, 1}));
    EXPECT_EQ(survivor, (std::vector<int>{1, 10, 11}));
    EXPECT_EQ(e.coroutines.Count(), 0u);
    // The first line is written during StartCoroutine and the others in the next frame, in the
    // order of starting. The failure that its caller caught leaves no line.
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "A timed sequence of (anonymous namespace)::Owner on \"o\" stopped: disk full",
                  "A timed sequence of (anonymous namespace)::Owner on \"o\" stopped: bad state",
                  "A timed sequence of (anonymous namespace)::Owner on \"o\" stopped: disk full",
                  "A timed sequence of no owner (global) stopped: bad state"}));
    Log::SetSink(nullptr);
}

}  // namespace
