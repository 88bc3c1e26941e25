/*
 * Reaches Java classes, static fields and methods by name through JNI and takes the answers back
 * through a native method. JniInterop::FindClass yields a JniClass, whose GetStaticObject yields a
 * JniObject that makes the calls. Each of them keeps the JavaVM and asks EnvOf for the calling
 * thread's environment. The work runs in InLocalFrame, and ClearException deals with what Java
 * throws. Answers enter through SendMessage, which must be bound by RegisterAnswerMethod first.
 */
#include "platform/android/jni/JniInterop.h"

#include <string>

#include "platform/Log.h"
#include "platform/android/JavaMessages.h"
#include "platform/android/Utf16.h"

namespace eng {

namespace {

constexpr jint kLocalFrame = 16;  // local references one operation needs at most

// A JNIEnv belongs to one thread, so it is fetched for each operation and not stored. A thread the
// VM does not know yet is attached here.
JNIEnv* EnvOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    ReportLine("Java interop: this thread cannot reach the Java VM");
    return nullptr;
}

// The length counts UTF-16 units, and a null string reads as "".
std::string ToUtf8(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize length = env->GetStringLength(s);
    std::u16string text(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(text.data()));
    return Utf16ToUtf8(text);
}

// The length is passed along, so a zero character does not end the text. The result is a local
// reference, or null with an exception pending when the string cannot be made.
jstring ToJava(JNIEnv* env, std::string_view utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()),
                          static_cast<jsize>(text.size()));
}

// Clears a pending exception and logs it with `what` it interrupted; true if there was one.
bool ClearException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before the lookups below, because most JNI functions must not be called with an
    // exception pending. `error` stays usable as a local reference.
    env->ExceptionClear();
    std::string description = "(no description)";
    if (error) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString =
            throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
            // toString can throw too; the placeholder description then stays.
            if (!env->ExceptionCheck()) description = ToUtf8(env, text);
        }
        env->ExceptionClear();  // describing it must not leave a second one behind
    }
    LogLine("Java interop: ", what, " failed: ", description);
    return true;
}

// Runs `body` inside a local reference frame of its own.
template <class F>
auto InLocalFrame(JNIEnv* env, F&& body) {
    // If the frame cannot be reserved, the body still runs, without one. The pop is then skipped,
    // as it would release a frame that belongs to someone else.
    const bool framed = env->PushLocalFrame(kLocalFrame) == 0;
    if (!framed) ClearException(env, "reserving local references");
    // The pop frees the local references made in the body, so a body may return a plain value or a
    // global reference, but not a local one.
    auto result = body();
    if (framed) env->PopLocalFrame(nullptr);
    return result;
}

std::string SlashName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '.') c = '/';
    return s;
}

std::string DottedName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '/') c = '.';
    return s;
}

// The class by name as a local reference. A thread started by native code sees only the system
// classes through FindClass, so the thread's context class loader is asked next.
jclass LookUpClass(JNIEnv* env, std::string_view name) {
    // FindClass wants slashes, while loadClass further down wants dots, hence the two name forms.
    if (jclass c = env->FindClass(SlashName(name).c_str())) return c;
    // The failed lookup left an exception pending, which has to go before the next JNI call.
    env->ExceptionClear();
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current =
        env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    if (ClearException(env, "finding the current thread") || !thread) return nullptr;
    jmethodID getLoader =
        env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(thread, getLoader);
    if (ClearException(env, "finding the class loader") || !loader) return nullptr;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring dotted = ToJava(env, DottedName(name));
    if (ClearException(env, "naming class " + std::string(name))) return nullptr;
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, dotted));
    if (ClearException(env, "finding class " + std::string(name))) return nullptr;
    return found;
}

// Takes over the global reference it is given and deletes it in the destructor, on whichever
// thread that runs.
class JniObject : public JavaObject {
  public:
    JniObject(JavaVM* vm, jobject global) : vm_(vm), object_(global) {}
    ~JniObject() override {
        if (JNIEnv* env = EnvOf(vm_)) env->DeleteGlobalRef(object_);
    }

    void Call(std::string_view method) override { Invoke(method, nullptr); }
    void Call(std::string_view method, std::string_view arg) override { Invoke(method, &arg); }

  private:
    // Looks the method up on the object's own class at each call. The signature is fixed to a void
    // result with no parameter or one String, so a method of that name returning a value is not
    // found.
    void Invoke(std::string_view method, const std::string_view* arg) {
        JNIEnv* env = EnvOf(vm_);
        if (!env) return;
        const std::string name(method);
        InLocalFrame(env, [&] {
            jclass cls = env->GetObjectClass(object_);
            jmethodID id =
                env->GetMethodID(cls, name.c_str(), arg ? "(Ljava/lang/String;)V" : "()V");
            // A null id must not reach CallVoidMethod, so the call ends here. The returned bool
            // only gives the lambda a result for InLocalFrame; Invoke ignores it.
            if (!id) return ClearException(env, "finding method " + name);
            if (arg) {
                jstring text = ToJava(env, *arg);
                if (!text) return ClearException(env, "passing the text to " + name);
                env->CallVoidMethod(object_, id, text);
            } else {
                env->CallVoidMethod(object_, id);
            }
            return ClearException(env, "calling " + name);
        });
    }

    JavaVM* vm_;
    jobject object_;
};

class JniClass : public JavaClass {
  public:
    JniClass(JavaVM* vm, jclass global, std::string name)
        : vm_(vm), class_(global), name_(std::move(name)) {}
    ~JniClass() override {
        if (JNIEnv* env = EnvOf(vm_)) env->DeleteGlobalRef(class_);
    }

    // Read through reflection, so the field's declared type does not matter.
    std::shared_ptr<JavaObject> GetStaticObject(std::string_view field) override {
        JNIEnv* env = EnvOf(vm_);
        if (!env) return nullptr;
        const std::string what = name_ + "." + std::string(field);
        // The return type is spelled out because the body returns both nullptr and a jobject.
        // getField sees public fields only, inherited ones included.
        jobject global = InLocalFrame(env, [&]() -> jobject {
            jclass classClass = env->FindClass("java/lang/Class");
            jmethodID getField = env->GetMethodID(classClass, "getField",
                                                  "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
            jobject reflected = env->CallObjectMethod(class_, getField, ToJava(env, field));
            if (ClearException(env, "finding field " + what) || !reflected) return nullptr;
            jclass fieldClass = env->FindClass("java/lang/reflect/Field");
            jmethodID get =
                env->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
            // No instance is passed, as a static field needs none. For an instance field Java
            // throws, which the next line logs and clears.
            jobject value = env->CallObjectMethod(reflected, get, nullptr);
            if (ClearException(env, "reading field " + what)) return nullptr;
            // The global reference has to be made inside the frame, since the pop releases
            // `value`.
            return value ? env->NewGlobalRef(value) : nullptr;
        });
        // Reached for a field holding null and also after the failures above, which have then
        // logged their own cause as well.
        if (!global) {
            LogLine("Java interop: field ", what, " holds no object");
            return nullptr;
        }
        return std::make_shared<JniObject>(vm_, global);
    }

  private:
    JavaVM* vm_;
    jclass class_;
    std::string name_;
};

// Runs on the Java thread that calls sendMessage. The texts are copied into strings here because
// the jstring arguments are valid only until this returns.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring target, jstring method, jstring arg) {
    JavaMessages::Post({ToUtf8(env, target), ToUtf8(env, method), ToUtf8(env, arg)});
}

}  // namespace

JniInterop::JniInterop(JavaVM* vm) : vm_(vm) {}

std::unique_ptr<JavaClass> JniInterop::FindClass(std::string_view name) {
    JNIEnv* env = EnvOf(vm_);
    if (!env) return nullptr;
    auto global = InLocalFrame(env, [&]() -> jclass {
        jclass local = LookUpClass(env, name);
        // Made global before the frame is popped; JniClass then owns the reference.
        return local ? static_cast<jclass>(env->NewGlobalRef(local)) : nullptr;
    });
    if (!global) {
        LogLine("Java interop: no class ", name);
        return nullptr;
    }
    return std::make_unique<JniClass>(vm_, global, std::string(name));
}

bool JniInterop::RegisterAnswerMethod(std::string_view className) {
    JNIEnv* env = EnvOf(vm_);
    if (!env) return false;
    return InLocalFrame(env, [&] {
        jclass cls = LookUpClass(env, className);
        if (!cls) {
            LogLine("Java interop: no class ", className, " for the answers");
            return false;
        }
        // Name and signature must match the Java declaration exactly, or RegisterNatives fails
        // with an exception, which is cleared below.
        static const JNINativeMethod method = {
            const_cast<char*>("sendMessage"),
            const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
            reinterpret_cast<void*>(&SendMessage)};
        if (env->RegisterNatives(cls, &method, 1) != 0) {
            ClearException(env, "binding sendMessage of " + std::string(className));
            return false;
        }
        return true;
    });
}

bool InstallJniInterop(JavaVM* vm) {
    auto interop = std::make_unique<JniInterop>(vm);
    // Binding comes before installing, so on failure the interop installed earlier, if there is
    // one, stays in place.
    if (!interop->RegisterAnswerMethod(kPlayerActivityClass)) return false;
    JavaInterop::Install(std::move(interop));
    return true;
}

}  // namespace eng
