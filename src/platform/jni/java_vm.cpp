/*
 * Keeps the process-wide VM pointer and builds on it the calls that other code uses to reach Java.
 * currentEnv() turns the pointer into an environment for the calling thread, attaching the thread
 * if needed, and findStaticMethod() starts from that. The helpers that take an env expect the
 * calling thread's own. Failed lookups and string calls clear the Java exception they raise, as
 * JNI allows very few calls while one is pending.
 */
#include "platform/jni/java_vm.h"

#include <atomic>

#include "platform/base/log.h"
#include "platform/jni/utf16.h"

namespace loom::jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that currentEnv() attached, when the thread ends; a thread left
// attached keeps the VM from shutting down.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Its vm stays null on threads that currentEnv() did not attach, so a thread Java created is not
// detached here.
thread_local ThreadAttachment t_attachment;

}  // namespace

void attachVm(JavaVM* vm) {
    g_vm = vm;
}
void detachVm() {
    g_vm = nullptr;
}
bool vmAttached() {
    return g_vm.load() != nullptr;
}
JavaVM* attachedVm() {
    return g_vm.load();
}

JNIEnv* currentEnv() {
    // Loaded once, so a detachVm() on another thread cannot turn the pointer null between the
    // check and the calls.
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) {
        logf("jni: GetEnv failed (%d)", static_cast<int>(got));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("loom game thread"), nullptr};
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        logLine("jni: could not attach this thread to the Java VM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool clearPendingException(JNIEnv* env, std::string_view context) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, which may not run with an exception pending; the local
    // reference in thrown keeps the object usable.
    env->ExceptionClear();
    std::string text = "(no description)";
    if (thrown) {
        jclass throwableClass = env->FindClass("java/lang/Throwable");
        jmethodID toString =
            throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;")
                           : nullptr;
        if (toString) {
            // toString() is Java code and may throw too; the text then stays "(no description)"
            // and the second exception is cleared.
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && described) text = toUtf8(env, described);
            env->ExceptionClear();
            if (described) env->DeleteLocalRef(described);
        } else {
            env->ExceptionClear();
        }
        if (throwableClass) env->DeleteLocalRef(throwableClass);
        env->DeleteLocalRef(thrown);
    }
    logf("%.*s: Java exception: %s", static_cast<int>(context.size()), context.data(),
         text.c_str());
    return true;
}

std::optional<StaticMethod> findStaticMethod(const char* className, const char* methodName,
                                             const char* signature) {
    JNIEnv* env = currentEnv();
    if (!env) return std::nullopt;
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return std::nullopt;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }
    // The object takes over the local reference to cls; only the failure path above deletes it by
    // hand.
    return StaticMethod(env, cls, method);
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    // The characters are not null-terminated, so the length comes from GetStringLength, and they
    // must be released once converted.
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length)));
    env->ReleaseStringChars(text, chars);
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    // The length counts UTF-16 units, not characters: one outside the BMP counts as two. The
    // result is a local reference.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                               static_cast<jsize>(units.size()));
    if (!s) env->ExceptionClear();
    return s;
}

}  // namespace loom::jni
