#pragma once
// Singleton<T>: the base of a component of which one copy is reached from anywhere as
// T::instance. The engine tells it of the component's stages (LifecycleStage) whatever the
// derived class's own Awake and OnDestroy do, so a derived hook can neither forget to claim the
// place nor leave it pointing at a destroyed component: it is cleared when the component is
// destroyed, after the derived OnDestroy (which may still compare against `instance`).
//
// When it claims the place:
//   Claim::Awake       when it awakes; a later copy takes the place over.
//   Claim::AwakeFirst  when it awakes and no other copy holds it; a later copy neither replaces
//                      it nor is cleared (a service that survives scene loads).
//   Claim::Created     as soon as it is added to its object: a popup that is built inactive can
//                      be reached before it first opens.
#include "platform/GameObject.h"

namespace eng {

enum class Claim { Awake, AwakeFirst, Created };

template <class T, Claim claim = Claim::Awake, class Base = Component>
class Singleton : public Base {
  public:
    static inline T* instance = nullptr;

  private:
    using LifecycleStage = Component::LifecycleStage;
    void OnLifecycleStage(LifecycleStage stage) final {
        T* self = static_cast<T*>(this);
        switch (stage) {
            case LifecycleStage::Attached:
                if constexpr (claim == Claim::Created) instance = self;
                break;
            case LifecycleStage::Awake:
                if constexpr (claim == Claim::Awake) instance = self;
                if constexpr (claim == Claim::AwakeFirst)
                    if (!instance) instance = self;
                break;
            case LifecycleStage::Destroyed:
                if (instance == self) instance = nullptr;
                break;
        }
    }
};

}  // namespace eng
