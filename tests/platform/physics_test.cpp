/*
 * Drives a real engine frame by frame and checks which trigger overlaps are reported to colliders
 * and which collider a point query finds. World builds boxes that carry a Tracker; ticking the
 * engine makes the Trackers write enters and exits into one shared log, and Step returns the lines
 * of that one frame. The log proves the order of calls, while the partner sets and fault counts
 * prove that enters and exits pair up across frames. The tests go from fixed geometry through
 * moves, switching and removal to a randomized comparison with brute force, and end with the order
 * in which stacked boxes are picked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Render.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Keeps the partners its object was told of and counts every call that does not fit them.
struct Tracker : Component {
    // May stay null, in which case calls are tracked but not logged; World::Box points it at the
    // world's log.
    Log* log = nullptr;
    std::set<const Collider2D*> partners;
    std::function<void(Collider2D&)> onEnter;
    // Counts an enter for a partner already in the set and an exit for one that is not, so a
    // doubled or unmatched call is noticed even when its log lines were cleared.
    int faults = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!partners.insert(&other).second) ++faults;
        if (log) log->push_back(gameObject().name() + "+" + other.gameObject().name());
        // Runs last, after the partner and the log line are recorded, because the callback may
        // switch off or remove objects; nothing here uses `other` afterwards.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (partners.erase(&other) == 0) ++faults;
        if (log) log->push_back(gameObject().name() + "-" + other.gameObject().name());
    }
};

struct World {
    Log log;  // outlives the engine: tearing it down reports exits too
    Engine e;

    // The collider and its object belong to the engine, so the returned reference ends with the
    // object. Boxes are triggers by default, which means that two default boxes report when they
    // overlap.
    Collider2D& Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = true,
                    Transform* parent = nullptr) {
        GameObject& go = e.CreateObject(name, parent);
        go.transform().SetLocalPosition(pos);
        auto& c = go.AddComponent<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        go.AddComponent<Tracker>().log = &log;
        return c;
    }
    // Clears the log before the tick, so the result holds just this frame's calls. Calls made
    // between two steps are lost here; a test that needs them has to read `log` directly before it
    // steps again.
    Log Step() {
        log.clear();
        e.Tick(1.0 / 60);
        return log;
    }
};

// The collider must sit on an object that has a Tracker, as those from World::Box do, since the
// lookup is dereferenced without a check.
Tracker& T(Collider2D& c) {
    return *c.GetComponent<Tracker>();
}

// A covers -0.5 to 0.5 on both axes. B at (0.5, 0.5) shares 0.5 x 0.5 with it and counts; B at (1,
// 0) starts at x = 0.5, where A ends, so the shared width is 0. The empty box lies inside A but
// has no width, hence no shared area either.
TEST(Physics, OverlapNeedsPositiveArea) {
    struct Case {
        const char* what;
        Vec2 pos, size;
        bool overlap;
    };
    // B against a unit box A at the origin.
    const Case cases[] = {
        {"straddling", {0.5f, 0.5f}, {1, 1}, true},
        {"contained", {0.1f, 0}, {0.2f, 0.2f}, true},
        {"touching at an edge", {1, 0}, {1, 1}, false},
        {"touching at a corner", {1, 1}, {1, 1}, false},
        {"edge on edge, shifted", {0.3f, 1}, {1, 1}, false},
        {"apart", {3, 0}, {1, 1}, false},
        {"empty box inside", {0, 0}, {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps pairs of the previous case from turning up as exits in this
        // one.
        World w;
        w.Box("A", {0, 0});
        w.Box("B", c.pos, c.size);
        EXPECT_EQ(w.Step(), (c.overlap ? Log{"A+B", "B+A"} : Log{}));
    }
}

// Positions like 1.2 * x do not land exactly in floats; neighbours must still only touch.
TEST(Physics, NeighboursOnTheTileGridDoNotOverlap) {
    World w;
    GameObject& floor = w.e.CreateObject("floor");
    // The parent's offset adds a second rounding to each tile's place. In exact numbers the first
    // tile ends at -4.2 + 0.6 = -3.6 and the second starts at -3.0 - 0.6 = -3.6; in floats the two
    // edges may differ in the last bits, and that sliver must not count as overlap.
    floor.transform().SetLocalPosition({-4.2f, -3.6f, 45});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            w.Box("t", {1.2f * x, 1.2f * y}, {1.2f, 1.2f}, true, &floor.transform());
    EXPECT_EQ(w.Step(), Log{});
}

TEST(Physics, BoundsFollowWorldPositionScaleAndOffset) {
    World w;
    GameObject& parent = w.e.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    // The negative y scale mirrors the place but must not give a negative size: local y = 1
    // becomes -2, while the height 0.5 becomes 1.
    parent.transform().SetLocalScale({2, -2, 1});
    Collider2D& c = w.Box("c", {1, 1}, {1, 0.5f}, false, &parent.transform());
    // The offset is in local units and is scaled with the box: 0.5 * 2 moves the centre by 1 in
    // the world, from 12 to 13, so the left edge is 13 - 1 = 12.
    c.offset = {0.5f, 0};
    const Rect b = c.WorldBounds();  // centre (12 + 1, -2), size 2 x 1
    EXPECT_FLOAT_EQ(b.xMin, 12);
    EXPECT_FLOAT_EQ(b.width, 2);
    EXPECT_FLOAT_EQ(b.yMin, -2.5f);
    EXPECT_FLOAT_EQ(b.height, 1);
}

TEST(Physics, WhichPairsReport) {
    struct Case {
        const char* what;
        bool triggerA, triggerB, sameObject;
        bool reports;
    };
    const Case cases[] = {
        {"two triggers", true, true, false, true},
        {"trigger and solid", true, false, false, true},
        {"two solids", false, false, false, false},
        {"two triggers on one object", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Collider2D& a = w.Box("A", {0, 0}, {1, 1}, c.triggerA);
        if (c.sameObject) {
            // The second collider shares A's object and so its Tracker; a pair reported between
            // the two would appear in the log as "A+A".
            a.gameObject().AddComponent<BoxCollider2D>().isTrigger = c.triggerB;
        } else {
            w.Box("B", {0.5f, 0}, {1, 1}, c.triggerB);
        }
        // A reported pair gives two lines, one enter for each side. One trigger in the pair is
        // enough, and the solid side is told as well.
        EXPECT_EQ(w.Step().size(), c.reports ? 2u : 0u);
    }
}

TEST(Physics, EnterAndExitAsBoxesMove) {
    World w;
    Collider2D& a = w.Box("A", {0, 0});
    Collider2D& b = w.Box("B", {5, 0});
    EXPECT_EQ(w.Step(), Log{});
    b.transform().SetLocalPosition({0.5f, 0.5f, 0});
    EXPECT_EQ(w.Step(), (Log{"A+B", "B+A"}));
    EXPECT_EQ(w.Step(), Log{});                    // still overlapping: nothing new
    b.transform().SetLocalPosition({1, 0.5f, 0});  // now only touching
    EXPECT_EQ(w.Step(), (Log{"A-B", "B-A"}));
    // The log shows that the calls came; zero faults shows that each exit matched an earlier enter
    // on the same side.
    EXPECT_EQ(T(a).faults + T(b).faults, 0);
}

// A box that stood still keeps its place until it or a parent moves, whoever asks for its
// world place in between.
TEST(Physics, BoxesFollowMovesOfParentsBetweenSteps) {
    World w;
    GameObject& parent = w.e.CreateObject("parent");
    w.Box("A", {0, 0});
    Collider2D& b = w.Box("B", {5, 0}, {1, 1}, true, &parent.transform());
    EXPECT_EQ(w.Step(), Log{});
    EXPECT_EQ(w.Step(), Log{});
    // Moves B without touching its own transform: 5 - 4.5 = 0.5, so B spans 0 to 1 and overlaps
    // A's right half.
    parent.transform().SetLocalPosition({-4.5f, 0, 0});
    (void)b.transform().position();  // the world matrix kept again before the step
    EXPECT_EQ(w.Step(), (Log{"A+B", "B+A"}));
    parent.transform().SetLocalScale({3, 1, 1});  // B at 10.5: apart
    EXPECT_EQ(w.Step(), (Log{"A-B", "B-A"}));
    // With the parent's scale of 3 the box becomes 90 wide and spans 10.5 - 45 = -34.5 to 55.5. No
    // transform changes here, so the step has to notice a plain write to the collider's field.
    b.size = {30, 1};  // its own field: wide enough to reach A again
    EXPECT_EQ(w.Step(), (Log{"A+B", "B+A"}));
}

// Switching off: the other side hears the exit at the next step, the switched-off side hears
// nothing; switched on, both hear the enter at the next step.
TEST(Physics, SwitchingOffAndOn) {
    struct Case {
        const char* what;
        std::function<void(Collider2D&, bool)> set;
    };
    const Case cases[] = {
        {"component", [](Collider2D& c, bool on) { c.SetEnabled(on); }},
        {"object", [](Collider2D& c, bool on) { c.gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Collider2D& a = w.Box("A", {0, 0});
        Collider2D& b = w.Box("B", {0.5f, 0});
        // Brings the pair into being; without this step there would be no overlap to end and no
        // exit to wait for.
        w.Step();
        c.set(b, false);
        EXPECT_EQ(w.Step(), Log{"A-B"});
        EXPECT_EQ(w.Step(), Log{});
        c.set(b, true);
        // B heard no exit when it went off, so its set still holds A. Left as it is, the coming
        // enter would be counted as a fault.
        T(b).partners.clear();  // the switched-on side starts afresh
        EXPECT_EQ(w.Step(), (Log{"A+B", "B+A"}));

        // Off and on again before a step: B starts afresh and hears the enter; nothing changed
        // for A.
        c.set(b, false);
        c.set(b, true);
        T(b).partners.clear();
        // For A the pair never ended, so a second "A+B" would be a fault there. B was reset and
        // has to be told again, which is why one side alone appears.
        EXPECT_EQ(w.Step(), Log{"B+A"});
        EXPECT_EQ(T(a).faults + T(b).faults, 0);
        EXPECT_EQ(T(a).partners.size(), 1u);
        EXPECT_EQ(T(b).partners.size(), 1u);
    }
}

TEST(Physics, DestroyedColliderLeavesItsPairs) {
    {
        SCOPED_TRACE("marked before the step: the exit comes with the step");
        World w;
        Collider2D& a = w.Box("A", {0, 0});
        Collider2D& b = w.Box("B", {0.5f, 0});
        w.Step();
        // Destroy merely marks the object. The exit to A therefore arrives in the following step,
        // and B, being on its way out, gets no call.
        w.e.Destroy(b.gameObject());
        EXPECT_EQ(w.Step(), Log{"A-B"});
        EXPECT_EQ(w.Step(), Log{});
        EXPECT_EQ(T(a).faults, 0);
    }
    {
        SCOPED_TRACE("removed at once: the exit comes while it is removed");
        World w;
        Collider2D& a = w.Box("A", {0, 0});
        Collider2D& b = w.Box("B", {0.5f, 0});
        w.Step();
        // Removes the enters of the step before, so that the log read below holds nothing but what
        // the removal itself causes.
        w.log.clear();
        w.e.DestroyImmediate(b.gameObject());
        EXPECT_EQ(w.log, Log{"A-B"});
        // The exit was already delivered during the removal, so the next step must not report it a
        // second time.
        EXPECT_EQ(w.Step(), Log{});
        EXPECT_EQ(T(a).faults, 0);
        EXPECT_TRUE(T(a).partners.empty());
    }
}

TEST(Physics, CallbacksMaySwitchOffOrRemoveOthersMidStep) {
    struct Case {
        const char* what;
        std::function<void(World&, Collider2D&)> act;
        Log expected;  // calls of the step in which A, B and C meet
    };
    const Case cases[] = {
        {"disable", [](World&, Collider2D& c) { c.SetEnabled(false); }, {"A+B", "B+A"}},
        {"deactivate",
         [](World&, Collider2D& c) { c.gameObject().SetActive(false); },
         {"A+B", "B+A"}},
        {"destroy", [](World& w, Collider2D& c) { w.e.Destroy(c.gameObject()); }, {"A+B", "B+A"}},
        {"remove at once",
         [](World& w, Collider2D& c) { w.e.DestroyImmediate(c.gameObject()); },
         {"A+B", "B+A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Collider2D& a = w.Box("A", {0, 0});
        Collider2D& b = w.Box("B", {-5, 0});
        Collider2D& cc = w.Box("C", {5, 0});
        w.Step();
        // A's first enter switches C off before C hears of anything.
        bool fired = false;
        // std::exchange returns the old flag, so `act` runs on the first enter alone. That matters
        // for the immediate removal, after which `cc` refers to a destroyed collider and must not
        // be used again.
        T(a).onEnter = [&](Collider2D&) {
            if (!std::exchange(fired, true)) c.act(w, cc);
        };
        // Now all three boxes overlap one another: A spans -0.5 to 0.5, C -0.1 to 0.9 and B -0.7
        // to 0.3. Undisturbed, that would be six enters; with C gone after A's first one, the two
        // between A and B remain.
        cc.transform().SetLocalPosition({0.4f, 0, 0});
        b.transform().SetLocalPosition({-0.2f, 0, 0});
        EXPECT_EQ(w.Step(), c.expected);
        // Gives late calls a chance to arrive. An exit for C, whose enter was never delivered,
        // would raise the fault count, and a late enter would show in the partner sets.
        w.Step();
        EXPECT_EQ(T(a).faults + T(b).faults, 0);
        EXPECT_EQ(T(a).partners, std::set<const Collider2D*>{&b});
        EXPECT_EQ(T(b).partners, std::set<const Collider2D*>{&a});
    }
}

// Random moves, switches and removals, a few or many per step (both ways of finding pairs):
// after every step each switched-on collider's partners are exactly those it overlaps.
TEST(Physics, PartnersMatchGeometryThroughRandomChanges) {
    World w;
    // A fixed seed lets a failing step be reproduced by running the same build again.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Quarter-unit positions and half-unit sizes: intersections are exact, 0 or at least 0.25.
    auto place = [&](Collider2D& c) {
        // Places fall on 0 to 5.75 on both axes, a field small enough for 30 boxes of 0.5 to 1.5
        // units to overlap often.
        c.transform().SetLocalPosition({pick(24) * 0.25f, pick(24) * 0.25f, 0});
    };
    std::vector<Collider2D*> cs;
    auto add = [&] {
        // After a removal the list holds 29 entries, so a replacement is again called "c29". Names
        // serve as labels in messages; the comparisons go by pointer.
        Collider2D& c = w.Box("c" + std::to_string(cs.size()), {0, 0},
                              {0.5f * (1 + pick(3)), 0.5f * (1 + pick(3))}, pick(2) == 0);
        place(c);
        cs.push_back(&c);
    };
    for (int i = 0; i < 30; ++i) add();
    auto on = [](Collider2D* c) { return c->isActiveAndEnabled(); };
    for (int step = 0; step < 300; ++step) {
        // Every third step, starting with the first, makes 15 changes and the others one or two.
        // The same collider can be drawn more than once within a step, so it may go off and on
        // again unseen.
        const int changes = step % 3 == 0 ? 15 : 1 + pick(2);
        for (int k = 0; k < changes; ++k) {
            const int i = pick(static_cast<int>(cs.size()));
            Collider2D& c = *cs[i];
            switch (pick(6)) {
                case 0:
                case 1:
                case 2:
                    place(c);
                    break;
                case 3:
                    c.SetEnabled(!c.enabled());
                    // While off it heard no exits, so its old partners are stale. They are dropped
                    // before the step, as otherwise the new enters would count as faults.
                    if (c.enabled()) T(c).partners.clear();
                    break;
                case 4:
                    c.gameObject().SetActive(!c.gameObject().activeSelf());
                    if (c.gameObject().activeSelf()) T(c).partners.clear();
                    break;
                case 5:
                    // The partners must hear the exit during this call: `c` is gone afterwards,
                    // and a pointer left in their sets would never match the expected ones. Its
                    // entry is erased next and a new box keeps the total at 30.
                    w.e.DestroyImmediate(c.gameObject());
                    cs.erase(cs.begin() + i);
                    add();
                    break;
            }
        }
        w.Step();
        for (Collider2D* a : cs) {
            // A switched-off collider is told nothing, so its set may be out of date and is not
            // compared.
            if (!on(a)) continue;
            std::set<const Collider2D*> expected;
            const Rect ra = a->WorldBounds();
            for (Collider2D* b : cs) {
                const Rect rb = b->WorldBounds();
                // The strict comparison leaves out boxes that merely touch: for 0 to 0.5 and 0.5
                // to 1 it asks whether 0.5 > 0.5, which is false.
                const bool overlap = std::min(ra.xMax(), rb.xMax()) > std::max(ra.xMin, rb.xMin) &&
                                     std::min(ra.yMax(), rb.yMax()) > std::max(ra.yMin, rb.yMin);
                if (b != a && on(b) && (a->isTrigger || b->isTrigger) && overlap)
                    expected.insert(b);
            }
            ASSERT_EQ(T(*a).partners, expected)
                << "step " << step << ", " << a->gameObject().name();
            ASSERT_EQ(T(*a).faults, 0);
        }
    }
}

TEST(Physics, PickingOrder) {
    struct Box {
        const char* name;
        const char* layer;  // null: no renderer
        int order;
        float z;
        bool trigger = false;
        bool rendererOnChild = false;
    };
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        Log expected;  // OverlapPointAll, top first
        const char* picked;
    };
    const Case cases[] = {
        {"higher layer wins over nearer z",
         {{"low", "Floor1", 50, -5}, {"high", "Floor2", 0, 5}},
         {"high", "low"},
         "high"},
        {"same layer: higher order",
         {{"a", "Floor1", 1, 0}, {"b", "Floor1", 2, 0}},
         {"b", "a"},
         "b"},
        {"same layer and order: nearer z",
         {{"far", "Move", 0, 3}, {"near", "Move", 0, 1}},
         {"near", "far"},
         "near"},
        {"renderer below the collider's object counts",
         {{"plain", "Floor2", 0, 0}, {"tile", "Hover", 0, 0, false, true}},
         {"tile", "plain"},
         "tile"},
        {"no renderer sorts lowest",
         {{"bare", nullptr, 0, 0}, {"drawn", "Default", 0, 0}},
         {"drawn", "bare"},
         "drawn"},
        {"triggers are listed but not picked",
         {{"probe", "Floor5", 0, 0, true}, {"tile", "Floor1", 0, 0}},
         {"probe", "tile"},
         "tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        for (const Box& b : c.boxes) {
            Collider2D& col = w.Box(b.name, {0, 0}, {1, 1}, b.trigger);
            // Puts the upper right corner of the unit box at (0.25 + 0.5, 0 + 0.5), exactly the
            // point queried below. A point on the edge counts as a hit, whereas two boxes sharing
            // an edge do not overlap.
            col.transform().SetLocalPosition({0.25f, 0, b.z});
            if (b.layer) {
                // With the renderer on a child, the collider's own object has none, so its sorting
                // has to be taken from further down the hierarchy.
                GameObject& holder = b.rendererOnChild ? w.e.CreateObject("art", &col.transform())
                                                       : col.gameObject();
                auto& sr = holder.AddComponent<SpriteRenderer>();
                sr.sortingLayerName = b.layer;
                sr.sortingOrder = b.order;
            }
        }
        w.e.Tick(1.0 / 60);
        Log names;
        for (Collider2D* hit : w.e.physics().OverlapPointAll({0.75f, 0.5f}))  // on an edge
            names.push_back(hit->gameObject().name());
        EXPECT_EQ(names, c.expected);
        // Differs from the list when a trigger lies on top: "probe" comes first in
        // OverlapPointAll, but PickAt passes over it and returns the solid "tile".
        Collider2D* picked = w.e.physics().PickAt({0.75f, 0.5f});
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->gameObject().name(), c.picked);
    }
}

TEST(Physics, SwitchedOffCollidersAreNotPicked) {
    World w;
    // Solid, because PickAt passes over triggers. No frame is run in this test, so the queries
    // have to reflect each change at once.
    Collider2D& c = w.Box("tile", {0, 0}, {1, 1}, false);
    EXPECT_EQ(w.e.physics().PickAt({0, 0}), &c);
    EXPECT_EQ(w.e.physics().PickAt({2, 0}), nullptr);
    c.SetEnabled(false);
    EXPECT_EQ(w.e.physics().PickAt({0, 0}), nullptr);
    // Switched on again first, so that the miss below is due to the mark set by Destroy and not to
    // the disabled collider.
    c.SetEnabled(true);
    w.e.Destroy(c.gameObject());
    EXPECT_EQ(w.e.physics().PickAt({0, 0}), nullptr);
}

}  // namespace
