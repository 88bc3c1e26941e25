/*
 * Looks the target up by handle each frame and copies its x and y, keeping its own z.
 */
#include "ui/StayOver.h"

#include "platform/Engine.h"

void StayOver::Update() {
    const eng::GameObject* target = engine().Resolve(target_);
    if (!target) return;
    const eng::Vec3 p = target->transform().position();
    const eng::Vec3 own = transform().position();
    if (p.x != own.x || p.y != own.y) transform().SetPosition({p.x, p.y, own.z});
}
