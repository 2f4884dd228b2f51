#pragma once
// The embedded JVM for the JNI tests and calls into the Java test peer. A process can make
// one JVM only, so it is made on first use and kept; each test resets the peer.

#include <jni.h>

#include <string>
#include <vector>

namespace tuft_test {

// Null (with the reason in *why) when no JVM could be made.
JNIEnv* javaEnv(std::string* why = nullptr);

class JavaPeer {
  public:
    explicit JavaPeer(JNIEnv* env);
    void reset();
    void answerWith(const std::string& trigger, const std::string& reply);
    void throwOn(const std::string& trigger);
    std::vector<std::string> takeReceived();
    // Java's AndroidNDKHelper.SendMessageToCpp from a new Java thread; a null JSON sends null.
    void sendFromThread(const std::string* json);
    // AndroidNDKHelper.envelope(name[, key, value]) as Java builds it.
    std::string envelope(const std::string& name, const char* key = nullptr,
                         const std::string& value = {});

  private:
    jstring str(const std::string& s);
    void check(const char* what);

    JNIEnv* env_;
    jclass peer_;
};

}  // namespace tuft_test
