/*
 * Checks how the engine runs objects and components: the order of their hooks, activation through
 * the hierarchy, deferred destruction and scene changes, transforms, the list of roots and the
 * update pass. Most tests add components that write a line to a shared log from each hook, then
 * compare the log after some calls and ticks. Awake, OnEnable and OnDisable follow from changes
 * such as adding or activating, whereas Start and Update need a Tick. Tests that care only about a
 * later phase clear the log just before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/Engine.h"
#include "platform/Render.h"

using namespace eng;

namespace {

// Global because classes declared inside a test cannot use the test's local variables, yet their
// hooks must write to the same log as Probe.
std::vector<std::string> g_log;

// Writes "id.Hook" for every hook it receives, so one comparison checks which hooks ran, on which
// component and in what order.
struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
  protected:
    // The log outlives each test's engine, so lines from an earlier test have to be dropped first.
    void SetUp() override { g_log.clear(); }
    Engine e;
};

TEST_F(Lifecycle, AwakeEnableStartUpdateInOrder) {
    GameObject& go = e.CreateObject("a");
    go.AddComponent<Probe>("p");
    e.Tick(1.0 / 60);
    e.Tick(1.0 / 60);
    // Two ticks give one Start and two Updates; the first Update comes in the same frame as Start.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                               "p.Update"}));
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
    struct Reader : Component {
        int* seen = nullptr;
        int value = 0;
        void Awake() override { *seen = value; }
    };
    int seen = -1;
    {
        // Without the scope Awake would run inside AddComponent, while `seen` is still null, and
        // would write through it. It runs when the scope closes, by which time both fields are
        // set.
        Engine::BuildScope scope(e);
        auto& r = e.CreateObject("r").AddComponent<Reader>();
        r.seen = &seen;
        r.value = 7;
        EXPECT_EQ(seen, -1);
    }
    EXPECT_EQ(seen, 7);
}

TEST_F(Lifecycle, ActivationFollowsHierarchyAndAwakeWaitsForFirstActivation) {
    GameObject& parent = e.CreateObject("parent");
    GameObject& child = e.CreateObject("child", &parent.transform());
    parent.SetActive(false);
    // Added below an inactive parent, the component gets no hook at all, not even Awake.
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // With its own switch off as well, the child stays asleep when the parent comes back. It needs
    // both itself and its parent active.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(g_log.empty());  // child itself still off
    child.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(g_log.back(), "c.OnDisable");
    e.Tick(1.0 / 60);
    EXPECT_EQ(g_log.back(), "c.OnDisable");  // no Update while inactive
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndNeverCallsAgain) {
    GameObject& go = e.CreateObject("a");
    GameObject& child = e.CreateObject("b", &go.transform());
    child.AddComponent<Probe>("b");
    // Taken from the child, not from the object passed to Destroy, to show that the whole subtree
    // becomes unreachable at once although its hooks wait for the end of the frame.
    const ObjectHandle h = child.handle();
    e.Tick(1.0 / 60);
    g_log.clear();
    e.Destroy(go);
    EXPECT_EQ(e.Resolve(h), nullptr);  // already unreachable through handles
    EXPECT_TRUE(g_log.empty());
    e.Tick(1.0 / 60);
    // No Update comes in between: an object marked for destruction is left out of the frame that
    // removes it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
    e.Tick(1.0 / 60);
    EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(Lifecycle, TemplatesAndScenesWithSurvivors) {
    e.RegisterTemplate("Tile", [](Engine& en, Transform* parent) -> GameObject& {
        GameObject& go = en.CreateObject("Tile", parent);
        en.CreateObject("icon", &go.transform());
        return go;
    });
    e.RegisterScene("A", [](Engine& en) { en.Instantiate("Tile"); });
    e.RegisterScene("B", [](Engine& en) { en.CreateObject("OnlyB"); });
    e.LoadSceneImmediate("A");
    GameObject& keeper = e.CreateObject("Keeper");
    // Created while scene A is active, the keeper would go with it like Tile does; this call is
    // what carries it into B.
    e.DontDestroyOnLoad(keeper);
    ASSERT_NE(e.Find("Tile/icon"), nullptr);
    e.LoadScene("B");
    EXPECT_EQ(e.activeScene(), "A");  // applies at the next frame
    e.Tick(1.0 / 60);
    EXPECT_EQ(e.activeScene(), "B");
    EXPECT_EQ(e.Find("Tile"), nullptr);
    EXPECT_NE(e.Find("Keeper"), nullptr);
    EXPECT_NE(e.Find("OnlyB"), nullptr);
    e.LoadSceneAsync("A");
    e.Tick(1.0 / 60);
    EXPECT_EQ(e.activeScene(), "B");  // the background form completes one frame later
    e.Tick(1.0 / 60);
    EXPECT_EQ(e.activeScene(), "A");
}

TEST_F(Lifecycle, TransformsComposeAndReparentKeepsWorldPosition) {
    GameObject& a = e.CreateObject("a");
    GameObject& b = e.CreateObject("b", &a.transform());
    a.transform().SetLocalPosition({10, 0, 5});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    a.transform().SetLocalScale({2, 2, 1});
    b.transform().SetLocalPosition({1, 0, 1});
    const Vec3 p = b.transform().position();
    // The point (1, 0, 1) is scaled to (2, 0, 1), turned 90 degrees about z to (0, 2, 1), then
    // moved by (10, 0, 5) to (10, 2, 6).
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 6, 1e-4);
    b.transform().SetParent(nullptr);
    // With no parent, local and world values are the same, so the local ones must take over the
    // world position and the scale of 2 that came from the old parent.
    EXPECT_NEAR(b.transform().localPosition().y, 2, 1e-4);
    EXPECT_NEAR(b.transform().localScale().x, 2, 1e-4);
}

TEST_F(Lifecycle, RootsFollowCreationReparentingAndDestruction) {
    auto roots = [&] {
        std::vector<std::string> names;
        for (GameObject* g : e.Roots()) names.push_back(g->name());
        return names;
    };
    using Names = std::vector<std::string>;
    GameObject& a = e.CreateObject("a");
    GameObject& b = e.CreateObject("b", &a.transform());
    EXPECT_EQ(roots(), Names{"a"});
    GameObject& c = e.CreateObject("c");
    EXPECT_EQ(roots(), (Names{"a", "c"}));
    b.transform().SetParent(nullptr);
    // A detached object takes its place by order of creation: b was made before c, so it is listed
    // between a and c and not at the end.
    EXPECT_EQ(roots(), (Names{"a", "b", "c"}));
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(roots(), (Names{"b", "c"}));
    // By now a is a child of c, so removing c leaves b as the only root, without waiting for a
    // tick.
    e.DestroyImmediate(c);  // takes a with it
    EXPECT_EQ(roots(), Names{"b"});
    e.CreateObject("d", &b.transform());
    EXPECT_EQ(roots(), Names{"b"});
}

// The update pass skips idle components while nothing changes; a hook that switches a later
// component on or off is still seen in the same pass.
TEST_F(Lifecycle, AnUpdateThatSwitchesALaterComponentIsSeenInTheSamePass) {
    struct Switcher : Component {
        // Does nothing by default, so that the first two ticks can call it before a case puts its
        // own action here.
        std::function<void()> act = [] {};
        void Update() override { act(); }
    };
    using Act = std::function<void(Engine&, Probe&)>;
    struct Case {
        const char* what;
        Act idle;  // before the pass (nothing: the later probe is live)
        Act act;   // in the pass, from the earlier component's Update
        bool updated;
    };
    const Case cases[] = {
        {"enabled", [](Engine&, Probe& p) { p.SetEnabled(false); },
         [](Engine&, Probe& p) { p.SetEnabled(true); }, true},
        {"disabled", nullptr, [](Engine&, Probe& p) { p.SetEnabled(false); }, false},
        {"its object activated", [](Engine&, Probe& p) { p.gameObject().SetActive(false); },
         [](Engine&, Probe& p) { p.gameObject().SetActive(true); }, true},
        {"its object deactivated", nullptr,
         [](Engine&, Probe& p) { p.gameObject().SetActive(false); }, false},
        {"its object destroyed", nullptr, [](Engine& e, Probe& p) { e.Destroy(p.gameObject()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        // Made before the probe so that its Update comes first in the pass; otherwise the switch
        // would come too late to matter in that frame.
        auto& switcher = engine.CreateObject("switcher").AddComponent<Switcher>();
        auto& later = engine.CreateObject("later").AddComponent<Probe>("later");
        engine.Tick(1.0 / 60);  // both started
        if (c.idle) c.idle(engine, later);
        engine.Tick(1.0 / 60);  // a frame with nothing changing in it
        g_log.clear();
        switcher.act = [&] { c.act(engine, later); };
        engine.Tick(1.0 / 60);
        // Looks for the one line instead of comparing the whole log, because switching the probe
        // also writes lines such as OnEnable or OnDisable.
        const bool updated = std::find(g_log.begin(), g_log.end(), "later.Update") != g_log.end();
        EXPECT_EQ(updated, c.updated);
    }
}

// The Update pass skips types without an Update of their own; every way of having one is seen,
// and one enabled after still frames still starts.
TEST_F(Lifecycle, EveryTypeWithAnUpdateOfItsOwnIsUpdatedAndTheOthersStillStart) {
    // Update is private here and protected in the next class, so it cannot be named from outside
    // either of them. The engine has to notice such overrides all the same.
    class Private : public Component {
        void Update() override { g_log.push_back("private"); }
    };
    class Protected : public Component {
      protected:
        void Update() override { g_log.push_back("protected"); }
    };
    // Declares no Update, but the one from its base must count, which is why "private" appears
    // twice in each frame's lines.
    struct Inherited : Private {};
    struct Drawn : SpriteRenderer {
        void Update() override { g_log.push_back("drawn"); }
    };
    // Has a Start and no Update, so being skipped by the update pass must not cost it its Start.
    struct Still : Component {
        void Start() override { g_log.push_back("still.Start"); }
    };
    GameObject& go = e.CreateObject("a");
    go.AddComponent<Still>();
    go.AddComponent<Private>();
    go.AddComponent<Protected>();
    go.AddComponent<Inherited>();
    go.AddComponent<Drawn>();
    // The plain engine type adds no line, while Drawn, derived from it, does: the decision follows
    // the actual type and not the base.
    go.AddComponent<SpriteRenderer>();
    auto& late = e.CreateObject("late").AddComponent<Still>();
    // Disabled before the first tick, so its Start is still owed when the other components have
    // long been running.
    late.SetEnabled(false);
    e.Tick(1.0 / 60);
    e.Tick(1.0 / 60);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"still.Start", "private", "protected", "private", "drawn",
                                        "private", "protected", "private", "drawn"}));
    g_log.clear();
    late.SetEnabled(true);  // after frames where nothing was left to start
    e.Tick(1.0 / 60);
    // Its object was created last, yet its Start is logged before any Update: starts that are due
    // run ahead of the frame's updates.
    EXPECT_EQ(g_log, (std::vector<std::string>{"still.Start", "private", "protected", "private",
                                               "drawn"}));
}

}  // namespace

// A hook that adds components to its own object while the engine walks that object's
// components (activation, deactivation, destruction) must not pull the list from under the walk.
TEST_F(Lifecycle, HooksMayAddComponentsToTheirOwnObjectWhileItIsWalked) {
    // Grows its own object from within the hooks that the engine calls while walking that object.
    // The counter lets enabling grow it only at 0 and disabling only at 1, so each happens once:
    // adds goes to 1, then 2, and destruction makes it 3.
    struct Grower : Component {
        int adds = 0;
        void Grow(const char* id) {
            // Enough additions to make the vector reallocate on any growth policy.
            for (int i = 0; i < 8; ++i)
                gameObject().AddComponent<Probe>(std::string(id) + ".added");
            ++adds;
        }
        void OnEnable() override {
            if (adds == 0) Grow("enable");
        }
        void OnDisable() override {
            if (adds == 1) Grow("disable");
        }
        void OnDestroy() override { Grow("destroy"); }
    };
    GameObject& parent = e.CreateObject("parent");
    GameObject& go = e.CreateObject("go");
    go.transform().SetParent(&parent.transform());
    // The parent is off before the components are added, so their first activation happens in the
    // walk below and not inside AddComponent.
    parent.SetActive(false);
    go.AddComponent<Grower>();
    // Placed after the grower in the list, so a walk that lost its place when the list was
    // reallocated would miss this one, call it twice or read freed memory.
    go.AddComponent<Probe>("later");
    g_log.clear();

    parent.SetActive(true);  // activation walk
    auto count = [](const std::string& s) { return std::count(g_log.begin(), g_log.end(), s); };
    EXPECT_EQ(count("enable.added.OnEnable"), 8);  // the added ones are live at once
    EXPECT_EQ(count("later.OnEnable"), 1);         // and the walk still reaches what came after
    parent.SetActive(false);                       // deactivation walk
    // The eight added during activation are full members of the object by now, so the next walk
    // has to reach them too.
    EXPECT_EQ(count("enable.added.OnDisable"), 8);
    EXPECT_EQ(count("later.OnDisable"), 1);
    e.Destroy(go);
    e.Tick(1.0 / 60);  // destruction walk
    // The grower adds eight more from its OnDestroy during this walk. Even so, `later` and the
    // eight added at activation must each be told exactly once.
    EXPECT_EQ(count("later.OnDestroy"), 1);
    EXPECT_EQ(count("enable.added.OnDestroy"), 8);
}
