#include "play/Adverts.h"

#include <memory>

#include "platform/Engine.h"

namespace adverts {
namespace {

// Wraps `fn` so that it runs at most once, and only while `owner`'s object exists.
template <class... Args>
std::function<void(Args...)> Once(eng::Component& owner, std::function<void(Args...)> fn) {
    eng::Engine* engine = &owner.engine();
    const eng::ObjectHandle handle = owner.gameObject().handle();
    auto spent = std::make_shared<bool>(false);
    return [engine, handle, spent, fn = std::move(fn)](Args... args) {
        if (*spent || !engine->Resolve(handle)) return;
        *spent = true;
        fn(args...);
    };
}

}  // namespace

bool RewardReady() {
    return false;
}

void ShowReward(eng::Component& owner, std::function<void(bool)> done) {
    Once(owner, std::move(done))(false);
}

void InterstitialThen(eng::Component& owner, std::function<void()> next) {
    Once(owner, std::move(next))();
}

}  // namespace adverts
