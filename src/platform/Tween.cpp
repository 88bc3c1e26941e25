// Placeholder until the tween library lands: builds nothing, runs nothing.
#include "platform/Tween.h"

namespace eng {
struct TweenManager::Impl {};
TweenManager::TweenManager(Engine& engine) : impl_(new Impl), engine_(engine) {}
TweenManager::~TweenManager() {
    delete impl_;
}
void TweenManager::Update(float, float) {}
int TweenManager::ActiveCount() const {
    return 0;
}
void TweenManager::KillAll(bool) {}
}  // namespace eng
