#pragma once
// The engine context: owns every scene object, the clock, input, timed sequences, tweens and
// physics, and runs one frame in a fixed order:
//   pending scene load, time, input (pointer dispatch, then the back presses), physics triggers,
//   the beforeUpdate hooks (outside messages), Start + Update,
//   timed sequences, tweens, destruction. Drawing is the host's, after Tick.
// Objects are owned here; handles (index + generation) name them across frames.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/BackInput.h"
#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace eng {

class TweenManager;
class Physics2D;
class Camera;
class PointerDispatch;

// Builds a fresh copy of a template under a parent and returns its root.
using TemplateBuilder = std::function<GameObject&(Engine&, Transform* parent)>;
// Builds the objects of a scene.
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- objects ----
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);  // RectTransform
    GameObject* Resolve(ObjectHandle h) const;  // null once destroyed (or marked for it)
    // Marks the object and its children; they are removed at the end of the frame.
    void Destroy(GameObject& go);
    void Destroy(GameObject* go) {
        if (go) Destroy(*go);
    }
    // Removes at once (tests, scene unloads). Never call from the object's own callbacks.
    void DestroyImmediate(GameObject& go);
    void DontDestroyOnLoad(GameObject& go);
    // Objects without a parent, in table order (kept between calls until the set changes).
    std::vector<GameObject*> Roots() const;
    // Every live object (in table order; slots of destroyed objects are reused).
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& s : slots_)
            if (s.object && !s.object->isDestroyed()) f(*s.object);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // Every camera component not yet destroyed, in creation order (Camera::Main picks from it).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Finds an active object by '/'-separated path suffix of names.
    GameObject* Find(std::string_view path) const;

    // While a build scope is open, Awake/OnEnable of new components wait for its end, so that a
    // builder can set every field and reference first. Templates and scene builders open one.
    class BuildScope {
      public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
        ~BuildScope() { e_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& e_;
    };

    // ---- templates and scenes ----
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    GameObject& Instantiate(const std::string& templateName, Transform* parent = nullptr);
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Replaces the scene at the start of the next frame; the background form one frame later.
    void LoadScene(const std::string& name);
    void LoadSceneAsync(const std::string& name);
    // Replaces the scene now (start-up, tests).
    void LoadSceneImmediate(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }

    // ---- the frame ----
    // Runs one frame of `realDeltaSeconds` of wall time (game time is scaled and clamped).
    void Tick(double realDeltaSeconds);

    Time time;
    Input input;
    BackInput back;
    CoroutineScheduler coroutines{time};
    TweenManager& tweens() { return *tweens_; }
    Physics2D& physics() { return *physics_; }
    PointerDispatch& pointers() { return *pointers_; }

    // Called when the scene changed (screen fitting, the driver); runs after the new scene's build.
    std::vector<std::function<void(Engine&)>> onSceneLoaded;
    // Called every frame after input and physics, before Update: where answers from outside the
    // frame loop (the Java side's calls) are delivered.
    std::vector<std::function<void(Engine&)>> beforeUpdate;

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    GameObject& NewObject(std::string name, Transform* parent, bool rect);
    void RegisterComponent(Component* c);
    void EndBuild();
    void ActivateNew(Component& c);
    void Sweep();
    void DestroyNow(GameObject& go);
    void ApplySceneLoad(const std::string& name);
    void RunUpdates();
    void CompactBehaviours();
    void ForgetRoots() { rootsKnown_ = false; }

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Component*> behaviours_;  // every component in creation order; null when gone
    bool behaviourHoles_ = false;         // some entry of behaviours_ is null
    // Places in behaviours_ of the components active and enabled when liveSerial_ was
    // liveBuiltAt_: those not started yet, and those whose type has an Update. Every change of
    // a component's or object's active, enabled or destroyed state (and every new component)
    // moves liveSerial_, so while it stands still the others are still idle and the frame's
    // Start and Update passes need not look at them.
    std::vector<uint32_t> liveUnstarted_, liveUpdating_;
    uint64_t liveSerial_ = 1, liveBuiltAt_ = 0;
    void LiveChanged() { ++liveSerial_; }
    void RebuildLive();
    template <class F>
    void ForEachLive(const std::vector<uint32_t>& live, size_t n, F&& f);
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Camera*> cameras_;
    mutable std::vector<GameObject*> roots_;
    mutable bool rootsKnown_ = false;
    int buildDepth_ = 0;
    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    int pendingSceneDelay_ = -1;  // frames to wait before applying; -1: none
    uint64_t sceneSerial_ = 0;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<PointerDispatch> pointers_;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& s : slots_) {
        if (!s.object || s.object->isDestroyed()) continue;
        if (!includeInactive && !s.object->activeInHierarchy()) continue;
        for (T* t : s.object->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace eng
