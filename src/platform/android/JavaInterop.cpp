/*
 * Keeps the process's one interop in a function-local static and hooks it into the engine's
 * beforeUpdate callbacks.
 */
#include "platform/android/JavaInterop.h"

#include "platform/Engine.h"
#include "platform/android/JavaMessages.h"

namespace eng {

namespace {
std::unique_ptr<JavaInterop>& Slot() {
    static std::unique_ptr<JavaInterop> interop;
    return interop;
}
}  // namespace

JavaInterop* JavaInterop::Current() {
    return Slot().get();
}

void JavaInterop::Install(std::unique_ptr<JavaInterop> interop) {
    Slot() = std::move(interop);
}

void ConnectJavaInterop(Engine& engine) {
    engine.beforeUpdate.push_back([](Engine& e) {
        // Looked up each frame, so an interop installed later is picked up. Pump goes first so
        // that the answers it posts are delivered in the same frame.
        if (JavaInterop* interop = JavaInterop::Current()) interop->Pump(e);
        JavaMessages::Deliver(e);
    });
}

}  // namespace eng
