#pragma once
// What a component is to the hosts (drawn, a camera, a canvas, ...), found once per dynamic type
// and kept in the component: the hosts look at every component every frame, and failed casts
// are costly.
// A type seen under two type_info objects is simply cached twice. No SDL here.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/GameObject.h"

namespace eng {

enum class ComponentKind : uint8_t {
    None,
    Camera,
    Canvas,
    Group,
    Mask,
    Sprite,
    Image,
    Text,
    Particles
};

class ComponentKinds {
  public:
    ComponentKind Of(const Component& c) {
        if (c.hostKind_) return static_cast<ComponentKind>(c.hostKind_ - 1);
        const std::type_info* t = &typeid(c);
        auto it = cache_.find(t);
        if (it == cache_.end()) it = cache_.emplace(t, Classify(c)).first;
        c.hostKind_ = static_cast<uint8_t>(it->second) + 1;
        return it->second;
    }

  private:
    static ComponentKind Classify(const Component& c);
    std::unordered_map<const std::type_info*, ComponentKind> cache_;
};

}  // namespace eng
