// Placeholder until pointer dispatch lands.
#include "platform/PointerDispatch.h"

#include "platform/Engine.h"

namespace eng {
struct PointerDispatch::Impl {};
PointerDispatch::PointerDispatch(Engine& engine) : impl_(new Impl), engine_(engine) {}
PointerDispatch::~PointerDispatch() {
    delete impl_;
}
void PointerDispatch::Process() {
    engine_.input.pending.clear();
}
GameObject* PointerDispatch::HitTest(Vec2) const {
    return nullptr;
}
}  // namespace eng
