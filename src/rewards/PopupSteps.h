#pragma once
// Small steps every reward and shop popup takes: reveal a part with its view's show animation,
// reset a button and show it again, wait for a fixed moment after the opening, put the popup
// above the ones opened before it, and build the reward displays of a list.
#include <array>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "progress/Config.h"

class PVUIButton;
class PVUIView;

namespace popup {

void SetActive(eng::GameObject* go, bool on);
inline eng::GameObject* ObjectOf(eng::Component* c) {
    return c ? &c->gameObject() : nullptr;
}
// Activates the object and plays its view's show animation (when it has a view).
void Show(eng::GameObject* go);
// The same for the object a component sits on.
inline void SetActive(eng::Component* c, bool on) {
    SetActive(ObjectOf(c), on);
}
inline void Show(eng::Component* c) {
    Show(ObjectOf(c));
}
// Deactivates the button's object, then shows it again with its view's animation.
void ResetAndShow(PVUIButton* button);
// Plays the object's view's hide animation (which deactivates it when done).
void Hide(eng::GameObject* go);
void SetInteractable(PVUIButton* button, bool on);
// The view on an object, or null.
PVUIView* ViewOf(eng::GameObject* go);

// Puts the popup above every other open popup (toasts stay on top).
void BringToFront(eng::GameObject& root);

// A wait that ends `at` seconds of game time after `openedAt` (engine time), so that the steps
// of a sequence keep their moments whatever the frame times.
eng::WaitForSeconds Until(const eng::Component& owner, double openedAt, float at);

// One template name per Config::SHOPITEM member (COIN, UNDO, SUGGEST, SHUFFLE).
using ItemTemplates = std::array<std::string, 4>;
// A copy of the type's template under `parent`; null for a type outside the four.
eng::GameObject* CreateItem(eng::Engine& engine, const ItemTemplates& templates,
                            Config::SHOPITEM type, eng::Transform* parent);
// Destroys every child of the node (at the end of the frame) and detaches them at once, so that
// new children built in the same frame are the only ones left.
void DestroyChildren(eng::Transform* node);

// A component of another object, reached only while that object lives: when a scene goes, the
// parts of a popup (its children) are destroyed before the popup itself.
template <class T>
class Held {
  public:
    void Hold(T* c) {
        ptr_ = c;
        if (c) handle_ = c->gameObject().handle();
    }
    T* Get(const eng::Engine& e) const { return ptr_ && e.Resolve(handle_) ? ptr_ : nullptr; }

  private:
    T* ptr_ = nullptr;
    eng::ObjectHandle handle_;
};

// "+{0}" and "x{0}" of a count.
std::string Plus(int count);
std::string Times(int count);

}  // namespace popup
