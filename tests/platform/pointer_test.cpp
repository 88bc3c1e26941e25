/*
 * Feeds pointer events into the engine and checks which object they hit and which hooks run, in
 * what order. Scene sets up a camera, a canvas and a log; Push queues events, and Run ticks one
 * frame and returns what the Recorders wrote during it. Tiles are colliders placed in world units,
 * nodes are images placed in canvas units, and both are converted to the same screen pixels, so
 * one can lie in front of the other. The tests cover hit order first, then press, release and
 * hover, and finally finger counting and targets that vanish while pressed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/PointerDispatch.h"
#include "platform/Render.h"
#include "platform/UI.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Writes every pointer hook it receives as "name:Hook".
struct Recorder : Component {
    // Has to be set before the first hook arrives, since Note uses it unchecked; Scene does so as
    // it adds the component.
    Log* log = nullptr;
    std::function<void(const std::string&)> on;
    void Note(const char* hook) {
        log->push_back(gameObject().name() + ":" + hook);
        // Called after the line is logged, so a hook that destroys its own object is still on
        // record.
        if (on) on(hook);
    }
    // UI nodes are expected to get this family of hooks and tiles the OnMouse family below.
    // Recording both in one component makes a call of the wrong family show up as an extra log
    // line.
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnMouseDown() override { Note("MouseDown"); }
    void OnMouseUp() override { Note("MouseUp"); }
    void OnMouseUpAsButton() override { Note("UpAsButton"); }
    void OnMouseEnter() override { Note("MouseEnter"); }
    void OnMouseExit() override { Note("MouseExit"); }
};

// A 1080x1920 screen; the camera shows 10 world units of height (192 px a unit) centred on the
// origin, the canvas is 1080x1920 canvas units centred on the screen.
struct Scene {
    // Declared before the engine and therefore destroyed after it, because the recorders point
    // into this log for as long as they live.
    Log log;
    Engine e;
    Canvas* canvas = nullptr;

    Scene() {
        e.CreateObject("camera").AddComponent<Camera>();
        GameObject& c = e.CreateUIObject("canvas");
        canvas = &c.AddComponent<Canvas>();
        // Makes one canvas unit one pixel on the 1080x1920 screen, the size that the tests also
        // pass to CanvasToScreen.
        canvas->Fit(1080, 1920);
    }
    // Screen y grows downwards, hence the minus. World (2, 0) becomes (540 + 384, 960) = (924,
    // 960), and (0, 3) becomes (540, 960 - 576) = (540, 384).
    static Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 - world.y * 192}; }

    // A tile: a 1x1 collider centred at `world` with a recorder.
    GameObject& Tile(const std::string& name, Vec2 world) {
        GameObject& go = e.CreateObject(name);
        go.transform().SetLocalPosition(world);
        go.AddComponent<BoxCollider2D>();
        go.AddComponent<Recorder>().log = &log;
        return go;
    }
    // A UI node with an image of `size` canvas units centred at `pos` (canvas units).
    GameObject& Node(const std::string& name, Vec2 pos, Vec2 size, Transform* parent = nullptr,
                     bool record = true) {
        // Without a parent the node goes directly under the main canvas. Siblings created later
        // are drawn on top, so the order of calls decides what covers what.
        GameObject& go = e.CreateUIObject(name, parent ? parent : &canvas->transform());
        go.rectTransform()->sizeDelta = size;
        go.rectTransform()->SetAnchoredPosition(pos);
        go.AddComponent<Image>();
        // Without a recorder the node still catches the pointer through its image but has no
        // handlers of its own, which is what the blocker and the icon need.
        if (record) go.AddComponent<Recorder>().log = &log;
        return go;
    }
    GameObject& Blocker() {
        GameObject& go = Node("lockGroup", {0, 0}, {0, 0}, nullptr, false);
        // Replaces the zero size given above, so the image covers the whole canvas and with it
        // each tile on the screen.
        go.rectTransform()->StretchToParent();
        return go;
    }

    // Just queues the event; nothing is delivered before the next Run. Events pushed between two
    // runs are handled in the same frame.
    void Push(PointerEvent::Kind k, Vec2 screen, bool touch, int id = 0) {
        e.input.Push({k, id, screen, touch});
    }
    Log Run() {
        log.clear();
        e.Tick(1.0 / 60);
        return log;
    }
    // Press and release fall into one frame and must still be handled as two events in order. With
    // a finger the hover ends at the release, so a full tap on a tile closes with MouseExit.
    Log Tap(Vec2 screen, bool touch = true) {
        Push(PointerEvent::Kind::Down, screen, touch);
        Push(PointerEvent::Kind::Up, screen, touch);
        return Run();
    }
};

// The screen point of both canvas (0, 0) and world (0, 0), where the blocker covers the tile.
const Vec2 kCentre{540, 960};

TEST(Pointer, UIBlockerStopsColliderPress) {
    struct Case {
        const char* what;
        std::function<void(GameObject& blocker)> set;
        Log expected;
    };
    const Case cases[] = {
        {"blocker up", [](GameObject&) {}, {}},
        {"blocker inactive",
         [](GameObject& b) { b.SetActive(false); },
         {"tile:MouseEnter", "tile:MouseDown", "tile:MouseUp", "tile:UpAsButton",
          "tile:MouseExit"}},
        {"blocker not a raycast target",
         [](GameObject& b) { b.GetComponent<Image>()->raycastTarget = false; },
         {"tile:MouseEnter", "tile:MouseDown", "tile:MouseUp", "tile:UpAsButton",
          "tile:MouseExit"}},
        {"group lets raycasts through",
         [](GameObject& b) { b.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         {"tile:MouseEnter", "tile:MouseDown", "tile:MouseUp", "tile:UpAsButton",
          "tile:MouseExit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        GameObject& tile = s.Tile("tile", {0, 0});
        GameObject& blocker = s.Blocker();
        c.set(blocker);
        // An empty log stands for a blocked press, in which case the blocker itself must be the
        // hit; otherwise the hit goes through to the tile. The blocker has no recorder, so
        // catching the tap leaves no line.
        EXPECT_EQ(s.e.pointers().HitTest(kCentre), c.expected.empty() ? &blocker : &tile);
        EXPECT_EQ(s.Tap(kCentre), c.expected);
    }
}

TEST(Pointer, UIHitOrder) {
    Scene s;
    GameObject& under = s.Node("under", {0, 0}, {400, 400});
    // Spans x -100 to 300 and `under` -200 to 200, so they share -100 to 200, and the point (0, 0)
    // tests which of them wins.
    GameObject& over = s.Node("over", {100, 0}, {400, 400});  // later sibling: drawn on top
    // Spans x -200 to -100, clear of `over`, so the point (-150, 0) compares the child with its
    // parent alone.
    GameObject& child = s.Node("child", {-150, 0}, {100, 100}, &under.transform());
    GameObject& top = s.e.CreateUIObject("topCanvas");
    top.AddComponent<Canvas>().sortingOrder = 5;
    // Fitted like the main canvas, so that canvas points converted through `s.canvas` land on the
    // same spot in both.
    top.GetComponent<Canvas>()->Fit(1080, 1920);
    GameObject& popup = s.Node("popup", {300, 0}, {100, 100}, &top.transform());
    // A node of the top canvas that lets raycasts through to `under`.
    GameObject& hidden = s.Node("hidden", {-150, 100}, {100, 100}, &top.transform());
    // Without this the node would win at (-150, 100), since its canvas sorts above the one that
    // holds `under`.
    hidden.AddComponent<CanvasGroup>().blocksRaycasts = false;
    struct Case {
        Vec2 canvasPoint;
        GameObject* expected;
    };
    const Case cases[] = {
        {{0, 0}, &over},        // later sibling over earlier
        {{-150, 0}, &child},    // child over its parent
        {{-120, 190}, &under},  //
        {{280, 0}, &popup},     // higher canvas over both
        {{-150, 100}, &under},  // through the group that does not block
        {{0, 300}, nullptr},    // nothing there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.canvasPoint.x << "," << c.canvasPoint.y);
        const Vec2 screen = s.canvas->CanvasToScreen(c.canvasPoint, 1080, 1920);
        EXPECT_EQ(s.e.pointers().HitTest(screen), c.expected);
    }
}

// A node's scale and rotation shape what it catches; a node scaled to nothing catches nothing,
// its children included.
TEST(Pointer, UINodeTransformsShapeTheTarget) {
    struct Case {
        const char* what;
        Vec3 scale;
        float rotation;
        Vec2 point;  // canvas units; the node is 200 x 100 at (100, 0)
        bool hit;
    };
    // The plain node spans x 0 to 200 and y -50 to 50. Doubled it spans -100 to 300 and -100 to
    // 100, which takes in (290, 90). Turned by 90 degrees it is 100 wide and 200 high, spanning x
    // 50 to 150, so (100, 90) is inside and (190, 0) is not.
    const Case cases[] = {
        {"plain, inside", {1, 1, 1}, 0, {190, 40}, true},
        {"plain, outside", {1, 1, 1}, 0, {210, 0}, false},
        {"doubled", {2, 2, 1}, 0, {290, 90}, true},
        {"turned a quarter", {1, 1, 1}, 90, {100, 90}, true},
        {"turned a quarter, outside", {1, 1, 1}, 90, {190, 0}, false},
        {"scaled to nothing", {0, 0, 1}, 0, {100, 0}, false},
        {"scaled to nothing, on the child", {0, 0, 1}, 0, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        GameObject& node = s.Node("node", {100, 0}, {200, 100});
        node.transform().SetLocalScale(c.scale);
        node.transform().SetLocalEulerAngles({0, 0, c.rotation});
        // Unscaled, the child sits at canvas (100 - 100, 0) = (0, 0), the point of the last case.
        // Under a parent scaled to zero it must not be found there.
        s.Node("child", {-100, 0}, {10, 10}, &node.transform());
        GameObject* hit = s.e.pointers().HitTest(s.canvas->CanvasToScreen(c.point, 1080, 1920));
        EXPECT_EQ(hit != nullptr, c.hit);
    }
}

TEST(Pointer, ButtonClicksOnlyWhenReleasedOverIt) {
    struct Case {
        const char* what;
        Vec2 press, release;
        Log expected;
        int clicks;
    };
    // The button is 200x200 at the canvas centre; its icon child (a raycast target without
    // handlers of its own) sends its taps to the button.
    const Case cases[] = {
        {"released inside",
         {0, 0},
         {50, 50},
         {"btn:Enter", "btn:Down", "btn:Up", "btn:Click", "btn:Exit"},
         1},
        {"pressed on the icon",
         {60, 60},
         {60, 60},
         {"btn:Enter", "btn:Down", "btn:Up", "btn:Click", "btn:Exit"},
         1},
        {"released outside", {0, 0}, {400, 0}, {"btn:Enter", "btn:Down", "btn:Exit", "btn:Up"}, 0},
        {"pressed outside", {400, 0}, {0, 0}, {"btn:Enter", "btn:Exit"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        GameObject& btn = s.Node("btn", {0, 0}, {200, 200});
        int clicks = 0;
        btn.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
        // Covers 35 to 85 on both axes, so the release at (50, 50) in the first case lands on the
        // icon as well. It still counts as over the button: hover does not leave it and the click
        // goes through.
        s.Node("icon", {60, 60}, {50, 50}, &btn.transform(), false);
        s.Push(PointerEvent::Kind::Down, s.canvas->CanvasToScreen(c.press, 1080, 1920), true);
        s.Push(PointerEvent::Kind::Move, s.canvas->CanvasToScreen(c.release, 1080, 1920), true);
        s.Push(PointerEvent::Kind::Up, s.canvas->CanvasToScreen(c.release, 1080, 1920), true);
        // When the finger slides off, Exit comes before Up: the move updates the hover first, and
        // the button, having taken the press, still gets the release but no click.
        EXPECT_EQ(s.Run(), c.expected);
        // Counted through the Button's own listener, apart from the recorded hooks, so a Click
        // hook without the button's action, or the reverse, would be noticed.
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Down goes to what is under the pointer, the release to the claimer only; hover follows the
// pointer (a mouse always, a finger while down).
TEST(Pointer, ClaimerAloneGetsTheRelease) {
    struct Case {
        const char* what;
        bool touch;
        Vec2 release;  // world
        Log expected;
    };
    const Case cases[] = {
        {"finger released on the tile",
         true,
         {0, 0},
         {"A:MouseEnter", "A:MouseDown", "A:MouseUp", "A:UpAsButton", "A:MouseExit"}},
        {"finger slid to another tile",
         true,
         {2, 0},
         {"A:MouseEnter", "A:MouseDown", "A:MouseExit", "B:MouseEnter", "A:MouseUp",
          "B:MouseExit"}},
        {"mouse slid to another tile",
         false,
         {2, 0},
         {"A:MouseEnter", "A:MouseDown", "A:MouseExit", "B:MouseEnter", "A:MouseUp"}},
        {"finger slid off everything",
         true,
         {0, 3},
         {"A:MouseEnter", "A:MouseDown", "A:MouseExit", "A:MouseUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.Tile("A", {0, 0});
        s.Tile("B", {2, 0});
        s.Push(PointerEvent::Kind::Down, Scene::Screen({0, 0}), c.touch);
        s.Push(PointerEvent::Kind::Move, Scene::Screen(c.release), c.touch);
        s.Push(PointerEvent::Kind::Up, Scene::Screen(c.release), c.touch);
        // In the slides to B, B gets hover calls but neither MouseUp nor UpAsButton, as it did not
        // take the press. After the release a finger leaves B, while a mouse stays over it and so
        // gives no last MouseExit.
        EXPECT_EQ(s.Run(), c.expected);
    }
}

TEST(Pointer, MouseHoversWithoutButtonFingerDoesNot) {
    Scene s;
    s.Tile("A", {0, 0});
    // A finger's move with no press before it must not start a hover; the same move by a mouse
    // does.
    s.Push(PointerEvent::Kind::Move, Scene::Screen({0, 0}), true);
    EXPECT_EQ(s.Run(), Log{});
    s.Push(PointerEvent::Kind::Move, Scene::Screen({0.2f, 0}), false);
    EXPECT_EQ(s.Run(), Log{"A:MouseEnter"});
    s.Push(PointerEvent::Kind::Move, Scene::Screen({3, 0}), false);
    EXPECT_EQ(s.Run(), Log{"A:MouseExit"});
    // Within one frame only the last of several moves counts.
    s.Push(PointerEvent::Kind::Move, Scene::Screen({0, 0}), false);
    s.Push(PointerEvent::Kind::Move, Scene::Screen({3, 0}), false);
    // The pointer was off A before this frame and is off it at the end, so the pass over A in
    // between gives neither an enter nor an exit.
    EXPECT_EQ(s.Run(), Log{});
}

TEST(Pointer, TouchCountCountsFingersOnly) {
    Scene s;
    GameObject& tile = s.Tile("A", {0, 0});
    std::vector<int> seen;  // touchCount as the tile's hooks see it
    // Reads the count while the hook runs, since a count updated after dispatch would still look
    // right at the end of the frame.
    tile.GetComponent<Recorder>()->on = [&](const std::string&) {
        seen.push_back(s.e.input.touchCount);
    };
    using K = PointerEvent::Kind;
    struct Step {
        K kind;
        bool touch;
        int id;
        int touchCount;  // after the frame
    };
    // Counting goes by finger id: a second Down of finger 2 leaves the count at 2, and a second Up
    // leaves it at 0 instead of taking it to -1.
    const Step steps[] = {
        {K::Down, false, 9, 0}, {K::Up, false, 9, 0},  // a mouse is no finger
        {K::Down, true, 1, 1},  {K::Down, true, 2, 2}, {K::Down, true, 2, 2},  // repeated
        {K::Up, true, 1, 1},    {K::Up, true, 2, 0},   {K::Up, true, 2, 0},    // stray release
    };
    for (const Step& st : steps) {
        s.Push(st.kind, Scene::Screen({0, 0}), st.touch, st.id);
        s.Run();
        EXPECT_EQ(s.e.input.touchCount, st.touchCount);
    }
    // The first finger's hover and press already count it.
    ASSERT_GE(seen.size(), 6u);
    // The mouse steps fill entries 0 to 3 with enter, down, up and up as button, so the first
    // finger's calls start at entry 4.
    EXPECT_EQ(seen[4], 1);  // MouseEnter of finger 1
    EXPECT_EQ(seen[5], 1);  // MouseDown of finger 1
}

TEST(Pointer, GoneClaimerIsNotCalled) {
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject&)> act;
    };
    const Case cases[] = {
        {"destroyed", [](Engine& e, GameObject& go) { e.Destroy(go); }},
        {"deactivated", [](Engine&, GameObject& go) { go.SetActive(false); }},
        {"collider off",
         [](Engine&, GameObject& go) { go.GetComponent<Collider2D>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        GameObject& tile = s.Tile("A", {0, 0});
        s.Push(PointerEvent::Kind::Down, Scene::Screen({0, 0}), true);
        EXPECT_EQ(s.Run(), (Log{"A:MouseEnter", "A:MouseDown"}));
        // The claim outlives the frame of the press, which lets the release in a later frame find
        // its target. The argument is the pointer id, 0 being the default of Push.
        EXPECT_EQ(s.e.pointers().Claimer(0), &tile);
        c.act(s.e, tile);
        // A frame between the change and the release. What it logs is not checked and is cleared
        // by the next Run; after it, the destroyed case must not use `tile` any more.
        s.Run();
        s.Push(PointerEvent::Kind::Up, Scene::Screen({0, 0}), true);
        EXPECT_EQ(s.Run(), Log{});
        // The release ends the claim even though there was nobody left to call.
        EXPECT_EQ(s.e.pointers().Claimer(0), nullptr);
    }
    {
        SCOPED_TRACE("UI claimer destroyed by its own press");
        Scene s;
        GameObject& btn = s.Node("btn", {0, 0}, {200, 200});
        btn.GetComponent<Recorder>()->on = [&](const std::string& hook) {
            // Destroy marks the node and lets the running hook finish. The release follows in the
            // same frame, so dispatch has to respect the mark right away: no Up, Click or Exit may
            // come after Down.
            if (hook == "Down") s.e.Destroy(btn);
        };
        EXPECT_EQ(s.Tap(kCentre), (Log{"btn:Enter", "btn:Down"}));
    }
}

}  // namespace
