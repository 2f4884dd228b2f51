/*
 * Starts the process's one JVM and wraps static calls on the Java class BridgePeer as C++ methods.
 * The JNIEnv from javaEnv goes into the JavaPeer constructor, which finds the class and, once per
 * process, has it install itself. The other methods look up a Java method, convert the arguments,
 * make the call and then run check, which turns a Java exception into a test failure. A JNIEnv
 * belongs to one thread, so a JavaPeer must be used on the thread that its env came from.
 */
#include "game/promotion/ndk_jni/java_peer.h"

#include <gtest/gtest.h>

#include "platform/jni/java_vm.h"

// The JVM is never destroyed (a process cannot make a second one), so what it allocated for
// itself is still held at exit; the leak checker is told to look past the VM's own libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

namespace tuft_test {

JNIEnv* javaEnv(std::string* why) {
    // Both outlive the call. A failed start leaves its text in failure, so later calls report the
    // same reason without trying again.
    static JavaVM* vm = nullptr;
    static std::string failure;
    if (!vm && failure.empty()) {
        // The first option points into this string, so it has to live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + TUFT_JNI_CLASSES;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            // Leaves the process's signals alone (the test framework and sanitizers own them).
            {const_cast<char*>("-Xrs"), nullptr},
            // Makes the VM abort on JNI misuse, such as a call with an exception pending.
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            // ctest runs one process, so one VM, per test: keep each small and its threads few.
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        // JNI_FALSE makes the VM refuse to start on an option it does not know, rather than ignore
        // it.
        JavaVMInitArgs args{JNI_VERSION_10, static_cast<jint>(std::size(options)), options,
                            JNI_FALSE};
        void* env = nullptr;
        jint made = JNI_CreateJavaVM(&vm, &env, &args);
        if (made != JNI_OK) {
            // The code below takes a non-null vm as success, so a failed start must not leave a
            // value in it.
            vm = nullptr;
            failure = "JNI_CreateJavaVM failed with " + std::to_string(made);
        }
    }
    if (!vm) {
        if (why) *why = failure;
        return nullptr;
    }
    // GetEnv gives the env of the calling thread. On a thread that is not attached to the VM, the
    // result is null and *why stays untouched.
    void* env = nullptr;
    vm->GetEnv(&env, JNI_VERSION_10);
    return static_cast<JNIEnv*>(env);
}

JavaPeer::JavaPeer(JNIEnv* env) : env_(env) {
    jclass local = env_->FindClass("com/zumelo/tuftalon/test/BridgePeer");
    check("finding BridgePeer");
    peer_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    // Shared by all JavaPeer objects: every test makes a new one, but the VM and the library
    // loaded into it stay for the whole process.
    static bool installed = false;
    if (!installed) {
        env_->CallStaticVoidMethod(peer_, env_->GetStaticMethodID(peer_, "install", "()V"));
        check("installing the peer and loading the library");
        installed = true;
    }
}

// Has to follow each call into Java at once, because most JNI functions must not be called while
// an exception is pending. The failure it adds is not fatal, so the caller carries on with
// whatever the call returned.
void JavaPeer::check(const char* what) {
    if (env_->ExceptionCheck()) {
        env_->ExceptionDescribe();
        env_->ExceptionClear();
        ADD_FAILURE() << "Java exception while " << what;
    }
}

jstring JavaPeer::str(const std::string& s) {
    // NewStringUTF would expect modified UTF-8, which encodes characters outside the BMP
    // differently, so the project's own conversion is used.
    return loom::jni::newJavaString(env_, s);
}

void JavaPeer::reset() {
    env_->CallStaticVoidMethod(peer_, env_->GetStaticMethodID(peer_, "reset", "()V"));
    check("resetting the peer");
}

void JavaPeer::answerWith(const std::string& trigger, const std::string& reply) {
    jmethodID m =
        env_->GetStaticMethodID(peer_, "answerWith", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring t = str(trigger), r = str(reply);
    env_->CallStaticVoidMethod(peer_, m, t, r);
    check("setting an answer");
    env_->DeleteLocalRef(t);
    env_->DeleteLocalRef(r);
}

void JavaPeer::throwOn(const std::string& trigger) {
    jmethodID m = env_->GetStaticMethodID(peer_, "throwOn", "(Ljava/lang/String;)V");
    jstring t = str(trigger);
    env_->CallStaticVoidMethod(peer_, m, t);
    check("setting a failure");
    env_->DeleteLocalRef(t);
}

std::vector<std::string> JavaPeer::takeReceived() {
    jmethodID m = env_->GetStaticMethodID(peer_, "takeReceived", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(peer_, m));
    check("reading what Java received");
    std::vector<std::string> out;
    // Null, as after an exception, reads as an empty list.
    if (!array) return out;
    for (jsize i = 0; i < env_->GetArrayLength(array); ++i) {
        auto s = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
        out.push_back(loom::jni::toUtf8(env_, s));
        // Each element is a new local reference. Dropping it here keeps the number held constant
        // however long the array is.
        env_->DeleteLocalRef(s);
    }
    env_->DeleteLocalRef(array);
    return out;
}

void JavaPeer::sendFromThread(const std::string* json) {
    jmethodID m = env_->GetStaticMethodID(peer_, "sendFromThread", "(Ljava/lang/String;)V");
    jstring s = json ? str(*json) : nullptr;
    env_->CallStaticVoidMethod(peer_, m, s);
    check("sending from a Java thread");
    if (s) env_->DeleteLocalRef(s);
}

std::string JavaPeer::envelope(const std::string& name, const char* key, const std::string& value) {
    jmethodID m = env_->GetStaticMethodID(
        peer_, "envelope",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring n = str(name);
    // A null key is passed on as a Java null, while value goes over as a string even when it was
    // left at its empty default.
    jstring k = key ? str(key) : nullptr;
    jstring v = str(value);
    auto result = static_cast<jstring>(env_->CallStaticObjectMethod(peer_, m, n, k, v));
    check("building an envelope");
    std::string out = loom::jni::toUtf8(env_, result);
    // The casts give the list one element type. Null entries, such as the key of an envelope
    // without parameters, are skipped.
    for (jobject o : {static_cast<jobject>(n), static_cast<jobject>(k), static_cast<jobject>(v),
                      static_cast<jobject>(result)})
        if (o) env_->DeleteLocalRef(o);
    return out;
}

}  // namespace tuft_test
