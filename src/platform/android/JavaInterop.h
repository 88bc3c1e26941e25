#pragma once
// The engine's Java interop, as the game reaches the app's own Java plugin: a proxy for a Java
// class by name, a static object field of it, and void calls by name on a Java object with no
// argument or one text. The Java side answers with named calls to a scene object, queued by
// JavaMessages and delivered on the main thread.
//
// Two implementations: JNI (the same code on a phone and, for its tests, on a desktop JVM), and
// the in-process desktop plugin that stands in for the phone's. One is installed per process.
#include <memory>
#include <string_view>

namespace eng {

class Engine;

// The Java class of the engine's player: its static field "currentActivity" is the host activity
// on which the game calls the plugin's methods.
inline constexpr std::string_view kPlayerActivityClass = "app/tiletrio/GameActivity";

// A reference to a Java object. Calls never throw: a failure on the Java side (no such method,
// an exception) is logged and the call has no effect.
class JavaObject {
  public:
    virtual ~JavaObject() = default;
    virtual void Call(std::string_view method) = 0;
    virtual void Call(std::string_view method, std::string_view arg) = 0;
};

// A proxy for a Java class found by its name ("app/tiletrio/GameActivity" or the dotted form).
class JavaClass {
  public:
    virtual ~JavaClass() = default;
    // The static object field `field`, or null (logged) when it is missing or null.
    virtual std::shared_ptr<JavaObject> GetStaticObject(std::string_view field) = 0;
};

class JavaInterop {
  public:
    virtual ~JavaInterop() = default;
    // Null (logged) when no such class can be found.
    virtual std::unique_ptr<JavaClass> FindClass(std::string_view name) = 0;
    // Once a frame on the main thread, right before the queued answers are delivered: the
    // in-process plugin runs its own clock here.
    virtual void Pump(Engine&) {}

    // The process's interop; null until one is installed (then every class lookup fails and the
    // game sees a plugin that never answers).
    static JavaInterop* Current();
    static void Install(std::unique_ptr<JavaInterop> interop);
};

// Hooks the interop into the engine's frame: the installed interop's Pump, then the delivery of
// every queued Java answer, after input and physics and before Update.
void ConnectJavaInterop(Engine& engine);

}  // namespace eng
