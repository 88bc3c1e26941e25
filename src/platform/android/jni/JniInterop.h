#pragma once
// The Java interop over JNI: the same code on a phone (against the app's activity) and on a
// desktop JVM (its tests). Every call runs in a local reference frame that is popped before it
// returns, so no local reference outlives a call; objects handed out hold global references. A
// Java exception raised by a call is described in the log and cleared, never left pending.
#include <jni.h>

#include <string_view>

#include "platform/android/JavaInterop.h"

namespace eng {

class JniInterop : public JavaInterop {
  public:
    // `vm` is the process's Java VM: on a phone the one JNI_OnLoad receives, in tests the one
    // they created. Threads that call in are attached to it as needed.
    explicit JniInterop(JavaVM* vm);

    std::unique_ptr<JavaClass> FindClass(std::string_view name) override;

    // Binds the Java side's way back: the class's
    //   static native void sendMessage(String target, String method, String arg)
    // queues the named call (null texts read as "") for delivery on the main thread.
    // False (logged) when the class or its native method is missing.
    bool RegisterAnswerMethod(std::string_view className);

  private:
    JavaVM* vm_;
};

// What a phone's JNI_OnLoad does: installs the JNI interop over `vm` with the answers bound to
// the player's class (kPlayerActivityClass). False (logged) when that class cannot take them.
bool InstallJniInterop(JavaVM* vm);

}  // namespace eng
