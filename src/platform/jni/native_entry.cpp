// The symbols Java looks up in the game's library: the load hooks that hand over the VM,
// and the native method of com.zumelo.tuftalon.AndroidNDKHelper through which the Java
// side sends its envelopes.

#include <jni.h>

#include "platform/base/log.h"
#include "platform/jni/java_vm.h"
#include "platform/jni/native_channel.h"

namespace loom::jni {
// Referenced by the bridge so that a static link always keeps these entry points.
void keepNativeEntryPoints() {}
}  // namespace loom::jni

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    loom::jni::attachVm(vm);
    return JNI_VERSION_1_6;
}

// The same hook under the name a JVM looks for when the library is linked into the program
// itself rather than loaded from a file (System.loadLibrary("tuftalon") finds it there).
JNIEXPORT jint JNICALL JNI_OnLoad_tuftalon(JavaVM* vm, void* /*reserved*/) {
    loom::jni::attachVm(vm);
    return JNI_VERSION_1_8;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    loom::jni::detachVm();
}

JNIEXPORT void JNICALL Java_com_zumelo_tuftalon_AndroidNDKHelper_CPPNativeCallHandler(
    JNIEnv* env, jobject /*caller*/, jstring text) {
    if (!text) {
        loom::logLine("native: null message from Java dropped");
        return;
    }
    // Measured before converting, so an absurd string costs nothing.
    jsize units = env->GetStringLength(text);
    if (static_cast<std::size_t>(units) > loom::native::kMaxInboundBytes) {
        loom::logf("native: inbound message of %d UTF-16 units dropped (more than %zu)",
                   static_cast<int>(units), loom::native::kMaxInboundBytes);
        return;
    }
    loom::native::deliverInbound(loom::jni::toUtf8(env, text));
}

}  // extern "C"
