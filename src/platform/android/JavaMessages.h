#pragma once
// Named calls from the Java side to a scene object ("AndroidUtils" . "BuySuccess"
// ("qv_mega_bundle")). The Java side may post from any thread; the queue is delivered on the main
// thread at one fixed point of the frame (see ConnectJavaInterop), to every receiver on the active
// object of that name. A message posted while the queue is being delivered waits for the next
// frame.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

// A component that takes named calls from the Java side.
class JavaMessageReceiver {
  public:
    virtual ~JavaMessageReceiver() = default;
    virtual void OnJavaMessage(std::string_view method, const std::string& arg) = 0;
};

struct JavaMessage {
    std::string target;  // name of the receiving scene object
    std::string method;
    std::string arg;  // "" when the Java side sends none
};

class JavaMessages {
  public:
    // Thread-safe.
    static void Post(JavaMessage message);
    // Main thread: delivers what was queued before the call. A target that is not an active
    // object with a receiver drops its message with a log line. Returns how many were delivered.
    static size_t Deliver(Engine& engine);
    // Drops whatever is queued (a test or a session that ends).
    static void Clear();
};

}  // namespace eng
