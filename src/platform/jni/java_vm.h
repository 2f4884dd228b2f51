#pragma once
// The Java VM the library lives in, and the per-thread environments to call into it.
// On a device the VM is handed over when Java loads the library (JNI_OnLoad); a test that
// embeds a VM may hand it over itself. With no VM (the desktop game) every lookup fails
// quietly and callers take their desktop path.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace loom::jni {

void attachVm(JavaVM* vm);
// Forgets the VM (the library is being unloaded). Threads attached so far stay attached
// until they end.
void detachVm();
bool vmAttached();
JavaVM* attachedVm();

// The calling thread's environment. A thread the VM does not know yet is attached on first
// use and detached again when it ends. Null when no VM is attached or attaching failed.
JNIEnv* currentEnv();

// A static Java method found by name, ready to call on the finding thread. It owns a local
// reference to its class, released when the object goes.
class StaticMethod {
  public:
    StaticMethod(JNIEnv* env, jclass cls, jmethodID method)
        : env_(env), cls_(cls), method_(method) {}
    StaticMethod(StaticMethod&& o) noexcept : env_(o.env_), cls_(o.cls_), method_(o.method_) {
        o.cls_ = nullptr;
    }
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;
    StaticMethod& operator=(StaticMethod&&) = delete;
    ~StaticMethod() {
        if (cls_) env_->DeleteLocalRef(cls_);
    }

    JNIEnv* env() const { return env_; }
    jclass javaClass() const { return cls_; }
    jmethodID method() const { return method_; }

  private:
    JNIEnv* env_;
    jclass cls_;
    jmethodID method_;
};

// Looks up `className` ("com/example/Name") and its static method with the JNI signature
// `signature`. Nothing when there is no VM or either is missing; the Java exception such
// a miss raises is cleared, so the thread can go on calling into Java.
std::optional<StaticMethod> findStaticMethod(const char* className, const char* methodName,
                                             const char* signature);

// Clears a pending Java exception. When there was one, logs "<context>: Java exception: <its
// text>" and returns true.
bool clearPendingException(JNIEnv* env, std::string_view context);

// Java strings to and from UTF-8 (see utf16.h for why not the VM's own UTF-8 calls).
// A null string gives "". newJavaString gives null when the VM is out of memory.
std::string toUtf8(JNIEnv* env, jstring text);
jstring newJavaString(JNIEnv* env, std::string_view utf8);

// Does nothing; calling it keeps the exported entry points (native_entry.cpp) in a program
// or library that links this module statically.
void keepNativeEntryPoints();

}  // namespace loom::jni
