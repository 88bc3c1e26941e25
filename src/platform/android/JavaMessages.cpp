/*
 * A mutex-guarded queue carries named calls from the posting threads to the components of scene
 * objects. Post appends, and Deliver takes the whole queue and hands it out in posting order.
 */
#include "platform/android/JavaMessages.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<JavaMessage>& Queue() {
    static std::vector<JavaMessage> q;
    return q;
}
}  // namespace

void JavaMessages::Post(JavaMessage message) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(message));
}

size_t JavaMessages::Deliver(Engine& engine) {
    std::vector<JavaMessage> batch;
    {
        std::lock_guard lock(QueueMutex());
        // Swapping lets the handlers run without the lock: one that calls Post would otherwise
        // block on the mutex its own thread holds.
        batch.swap(Queue());
    }
    size_t delivered = 0;
    for (const JavaMessage& m : batch) {
        // Looked up for every message: an earlier one may have changed the scene's objects.
        GameObject* target = engine.Find(m.target);
        std::vector<JavaMessageReceiver*> receivers;
        if (target) receivers = target->GetComponents<JavaMessageReceiver>();
        if (receivers.empty()) {
            ReportLine("Java message ", m.method, " for ", m.target, ": no such receiver");
            continue;
        }
        for (JavaMessageReceiver* r : receivers) r->OnJavaMessage(m.method, m.arg);
        // Counts messages, not receivers: one message taken by two components adds 1.
        ++delivered;
    }
    return delivered;
}

void JavaMessages::Clear() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

}  // namespace eng
