/*
 * Sorts a component into its host kind by trying casts in a fixed order, where the first match
 * wins and anything else is None. ComponentKinds::Of calls it on a cache miss, so the result must
 * depend on the dynamic type alone.
 */
#include "platform/ComponentKind.h"

#include "platform/ParticleSystem.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {

ComponentKind ComponentKinds::Classify(const Component& c) {
    if (dynamic_cast<const SpriteRenderer*>(&c)) return ComponentKind::Sprite;
    if (dynamic_cast<const Image*>(&c)) return ComponentKind::Image;
    if (dynamic_cast<const Text*>(&c)) return ComponentKind::Text;
    if (dynamic_cast<const ParticleSystem*>(&c)) return ComponentKind::Particles;
    if (dynamic_cast<const Camera*>(&c)) return ComponentKind::Camera;
    if (dynamic_cast<const Canvas*>(&c)) return ComponentKind::Canvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) return ComponentKind::Group;
    if (dynamic_cast<const RectMask2D*>(&c)) return ComponentKind::Mask;
    return ComponentKind::None;
}

}  // namespace eng
