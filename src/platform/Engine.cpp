/*
 * Keeps scene objects in a slot table and drives their lifecycle from creation, through the frame,
 * to removal. Creation fills a slot, and registered components take a place in behaviours_, which
 * the Start and Update passes visit through index lists. Those lists are rebuilt once liveSerial_
 * has moved, so code that changes active, enabled or destroyed state must call LiveChanged.
 * Destroy only marks and queues; Sweep at the end of Tick calls DestroyNow, which frees the slot
 * and leaves a null place for CompactBehaviours to close. A scene load removes old roots the same
 * way, then builds inside a BuildScope.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PointerDispatch.h"
#include "platform/Render.h"
#include "platform/Tween.h"

namespace eng {

// tweens_, physics_ and pointers_ are the last members of the class, so the object tables already
// exist when these three receive the engine.
Engine::Engine()
    : tweens_(std::make_unique<TweenManager>(*this)),
      physics_(std::make_unique<Physics2D>(*this)),
      pointers_(std::make_unique<PointerDispatch>(*this)) {}

// Objects must go in the body: tweens_, physics_ and pointers_ are destroyed before slots_, so
// hooks run any later would find them gone.
Engine::~Engine() {
    // Tear down every object (persistent ones too) with their OnDisable/OnDestroy.
    for (GameObject* root : Roots()) DestroyNow(*root);
    tweens_->KillAll(false);
}

// ---- objects ------------------------------------------------------------------------------

GameObject& Engine::NewObject(std::string name, Transform* parent, bool rect) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object.reset(new GameObject(*this, std::move(name)));
    GameObject& go = *slot.object;
    go.handle_ = {index, slot.generation};
    go.sceneSerial_ = sceneSerial_;
    std::unique_ptr<Transform> t(rect ? new RectTransform() : new Transform());
    go.transform_ = t.get();
    t->go_ = &go;
    // The transform bypasses Attach and RegisterComponent, so it takes no place in behaviours_ and
    // awoken_ has to be set by hand.
    go.components_.push_back(std::move(t));
    go.transform_->awoken_ = true;
    ForgetRoots();
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    go.transform_->MarkDrawChanged();
    return go;
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Engine::CreateUIObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

GameObject* Engine::Resolve(ObjectHandle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    // Removal raises the slot's generation, so a handle {3, 1} still gives null after slot 3 is
    // reused at generation 2.
    if (s.generation != h.generation || !s.object || s.object->destroyed_) return nullptr;
    return s.object.get();
}

void Engine::RegisterComponent(Component* c) {
    if (auto* cam = dynamic_cast<Camera*>(c)) cameras_.push_back(cam);
    c->behaviourIndex_ = static_cast<uint32_t>(behaviours_.size());
    behaviours_.push_back(c);
    LiveChanged();
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    ActivateNew(*c);
}

void Engine::ActivateNew(Component& c) {
    if (c.isDestroyed() || c.gameObject().isDestroyed()) return;
    if (!c.gameObject().activeInHierarchy()) return;  // awoken on first activation
    c.RunAwake();
    // Awake may have disabled the component or deactivated its object, so both are read again
    // before OnEnable.
    if (c.enabled() && c.gameObject().activeInHierarchy()) c.RunEnable();
}

void Engine::EndBuild() {
    // Only the outermost scope runs the queue: a template instantiated within a scene build takes
    // the depth from 2 to 1 and leaves here.
    if (--buildDepth_ > 0) return;
    // Awake/OnEnable in creation order; hooks may create more objects, handled in this loop.
    for (size_t i = 0; i < pendingAwake_.size(); ++i)
        if (pendingAwake_[i]) ActivateNew(*pendingAwake_[i]);
    pendingAwake_.clear();
}

void Engine::Destroy(GameObject& go) {
    if (go.destroyed_) return;
    // Mark the whole subtree now so nothing in it is called again; remove at the end of frame.
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->MarkDestroyed();
        LiveChanged();
        for (Transform* c : g->transform_->children()) stack.push_back(&c->gameObject());
    }
    // Only the top object is queued, because DestroyNow takes its children with it.
    pendingDestroy_.push_back(&go);
}

void Engine::DestroyNow(GameObject& go) {
    // Children first, then the object itself.
    const std::vector<Transform*> kids = go.transform_->children();
    // Walks the copy, since each call erases that child from this object's children_.
    for (Transform* c : kids) DestroyNow(c->gameObject());
    go.MarkDestroyed();
    LiveChanged();
    // By index: an OnDestroy may add components to the object, which grows the list.
    for (size_t i = 0; i < go.components_.size(); ++i) go.components_[i]->RunDestroy();
    if (Transform* p = go.transform_->parent_) {
        std::erase(p->children_, go.transform_);
        p->MarkDrawChangedBelow();
    }
    go.transform_->parent_ = nullptr;
    for (auto& c : go.components_) {
        if (auto* cam = dynamic_cast<Camera*>(c.get())) std::erase(cameras_, cam);
        // The pointer comparison skips the transform, which was never registered. The place
        // becomes null instead of being erased, so the indices held by the live lists and by other
        // components stay right in the middle of a pass.
        if (c->behaviourIndex_ < behaviours_.size() && behaviours_[c->behaviourIndex_] == c.get()) {
            behaviours_[c->behaviourIndex_] = nullptr;
            behaviourHoles_ = true;
        }
        // EndBuild may be walking this queue right now; a null entry keeps its position valid.
        if (!pendingAwake_.empty())
            std::replace(pendingAwake_.begin(), pendingAwake_.end(), c.get(),
                         static_cast<Component*>(nullptr));
    }
    const uint32_t index = go.handle_.index;
    Slot& slot = slots_[index];
    ++slot.generation;
    slot.object.reset();  // `go` is gone from here on
    freeSlots_.push_back(index);
    ForgetRoots();
}

void Engine::DestroyImmediate(GameObject& go) {
    DestroyNow(go);
}

void Engine::Sweep() {
    // Destroying may mark more objects (OnDestroy hooks): loop until nothing is pending.
    while (!pendingDestroy_.empty()) {
        // Swapped out first, so that OnDestroy hooks calling Destroy append to a fresh list and
        // not to the one being walked.
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* go : batch) {
            // Skip objects already removed as part of a destroyed parent.
            if (go->handle_.index >= slots_.size() || slots_[go->handle_.index].object.get() != go)
                continue;
            DestroyNow(*go);
        }
    }
    CompactBehaviours();
}

void Engine::CompactBehaviours() {
    if (!behaviourHoles_) return;
    behaviourHoles_ = false;
    LiveChanged();  // places move
    // Closes gaps while keeping creation order: {A, null, B} becomes {A, B}, and B's
    // behaviourIndex_ goes from 2 to 1.
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[i]->behaviourIndex_ = static_cast<uint32_t>(out);
        behaviours_[out++] = behaviours_[i];
    }
    behaviours_.resize(out);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    GameObject* root = &go;
    while (root->transform_->parent_) root = &root->transform_->parent_->gameObject();
    // The flag goes on the root because ApplySceneLoad tests roots alone; the whole tree around go
    // therefore survives.
    root->persistent_ = true;
}

// Returns a copy of the cached list, so callers can destroy roots while looping over it.
std::vector<GameObject*> Engine::Roots() const {
    if (!rootsKnown_) {
        roots_.clear();
        for (auto& s : slots_)
            if (s.object && !s.object->transform_->parent_) roots_.push_back(s.object.get());
        rootsKnown_ = true;
    }
    return roots_;
}

GameObject* Engine::Find(std::string_view path) const {
    for (auto& s : slots_) {
        GameObject* go = s.object.get();
        if (!go || go->destroyed_ || !go->activeInHierarchy()) continue;
        const std::string p = go->Path();
        // The match must begin at a name boundary: "B/C" finds "A/B/C", where the character before
        // it is '/', but not "A/XB/C".
        if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
            (p.size() == path.size() || p[p.size() - path.size() - 1] == '/'))
            return go;
    }
    return nullptr;
}

// ---- templates and scenes -----------------------------------------------------------------

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}
bool Engine::HasTemplate(const std::string& name) const {
    return templates_.count(name) > 0;
}

GameObject& Engine::Instantiate(const std::string& templateName, Transform* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end())
        throw std::runtime_error("no template named \"" + templateName + "\"");
    // Closes after the builder has returned, so hooks see a finished tree; within an outer scope
    // they wait for that one.
    BuildScope scope(*this);
    return it->second(*this, parent);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}
bool Engine::HasScene(const std::string& name) const {
    return scenes_.count(name) > 0;
}

// There is one pending slot, so a later request of either kind replaces an earlier one.
void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    pendingSceneDelay_ = 0;
}

void Engine::LoadSceneAsync(const std::string& name) {
    pendingScene_ = name;
    pendingSceneDelay_ = 1;
}

void Engine::LoadSceneImmediate(const std::string& name) {
    ApplySceneLoad(name);
}

void Engine::ApplySceneLoad(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Write("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    for (GameObject* root : Roots())
        if (!root->persistent_) DestroyNow(*root);
    // Flushes objects queued by Destroy and closes the gaps in behaviours_ before the new scene
    // adds its components.
    Sweep();
    // Raised before the build, so that NewObject stamps the new objects with the new serial.
    ++sceneSerial_;
    activeScene_ = name;
    {
        BuildScope scope(*this);
        it->second(*this);
    }
    for (auto& fn : onSceneLoaded) fn(*this);
}

// ---- the frame ----------------------------------------------------------------------------

void Engine::RebuildLive() {
    liveUnstarted_.clear();
    liveUpdating_.clear();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        const Component* c = behaviours_[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!c->started_) liveUnstarted_.push_back(static_cast<uint32_t>(i));
        if (c->updates_) liveUpdating_.push_back(static_cast<uint32_t>(i));
    }
    liveBuiltAt_ = liveSerial_;
}

// Calls f with every component of behaviours_[0, n), in order, that may be active and enabled
// (and be one f is meant for): the given live list while nothing changes, every place after
// the last one visited once a hook has changed something.
template <class F>
void Engine::ForEachLive(const std::vector<uint32_t>& live, size_t n, F&& f) {
    const uint64_t serial = liveSerial_;
    size_t next = 0;  // first place not visited yet
    for (size_t j = 0; j < live.size() && liveSerial_ == serial; ++j) {
        const size_t i = live[j];
        if (i >= n) break;
        // With live {2, 5, 9} and n = 12, a change made by the hook at 5 ends this loop with next
        // = 6, and the loop below visits places 6 to 11. Nothing is called twice, and a component
        // enabled at place 7 is still reached.
        next = i + 1;
        if (Component* c = behaviours_[i]) f(c);
    }
    if (liveSerial_ == serial) return;
    for (size_t i = next; i < n; ++i)
        if (Component* c = behaviours_[i]) f(c);
}

void Engine::RunUpdates() {
    const size_t n = behaviours_.size();  // components added during this phase start next frame
    if (liveBuiltAt_ != liveSerial_) RebuildLive();
    ForEachLive(liveUnstarted_, n, [](Component* c) {
        // The state is tested again because an earlier hook may have changed it, and the fallback
        // walk passes idle components too.
        if (!c->started_ && c->isActiveAndEnabled()) c->RunStart();
    });
    // A pass that changed nothing started every one of them (added ones wait for their own
    // change of the list).
    if (liveBuiltAt_ == liveSerial_) liveUnstarted_.clear();
    if (liveBuiltAt_ != liveSerial_) RebuildLive();
    ForEachLive(liveUpdating_, n, [](Component* c) {
        if (c->updates_ && c->started_ && c->isActiveAndEnabled()) c->RunUpdate();
    });
}

void Engine::Tick(double realDeltaSeconds) {
    if (pendingSceneDelay_ >= 0) {
        // LoadScene sets 0 and applies on this tick; LoadSceneAsync sets 1, which this tick lowers
        // to 0 and the next one applies.
        if (pendingSceneDelay_-- == 0) {
            const std::string name = std::move(pendingScene_);
            pendingScene_.clear();
            // Cleared before the load, so that a LoadScene made by the new scene's hooks stays
            // pending for the next frame.
            pendingSceneDelay_ = -1;
            ApplySceneLoad(name);
        }
    }
    const float unscaled =
        static_cast<float>(std::min<double>(realDeltaSeconds, time.maximumDeltaTime));
    // Real time takes the unclamped delta. With a maximum of 0.1 and a timeScale of 0.5, a stall
    // of 0.5 s adds 0.5 here, 0.1 to unscaledTime and 0.05 to time.
    time.realtimeSinceStartup += realDeltaSeconds;
    time.unscaledDeltaTime = unscaled;
    time.unscaledTime += unscaled;
    time.deltaTime = unscaled * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;

    pointers_->Process();
    back.Process();
    physics_->Step();
    for (size_t i = 0; i < beforeUpdate.size(); ++i) beforeUpdate[i](*this);
    RunUpdates();
    coroutines.Tick();
    tweens_->Update(time.deltaTime, time.unscaledDeltaTime);
    Sweep();
}

}  // namespace eng
