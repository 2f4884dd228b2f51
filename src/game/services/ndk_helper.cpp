#include "game/services/ndk_helper.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/services/settings_keys.h"
#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/core/actions.h"
#include "platform/core/stage.h"
#include "platform/jni/java_vm.h"
#include "platform/jni/native_channel.h"
#include "platform/store/settings_store.h"

namespace {

constexpr const char* kJavaClass = "com/zumelo/tuftalon/AndroidNDKHelper";
constexpr const char* kJavaMethod = "RecieveCppMessage";
constexpr const char* kJavaSignature = "(Ljava/lang/String;)V";

std::string jsonText(const json_t* s) {
    return {json_string_value(s), json_string_length(s)};
}

// Reads TEXT the way C's atoi does (leading white space, one sign, digits up to the first
// non-digit, no digits giving 0), but a value past the int range gives INT_MAX or INT_MIN
// where atoi's overflow is undefined.
int readDecimalClamped(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;  // |INT_MIN|
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    }
    if (negative) return static_cast<int>(-magnitude);
    return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
}

int clampToInt(json_int_t v) {
    return static_cast<int>(std::clamp<json_int_t>(v, INT_MIN, INT_MAX));
}

void sendThroughJava(const std::string& text) {
    auto method = loom::jni::findStaticMethod(kJavaClass, kJavaMethod, kJavaSignature);
    if (!method) return;
    JNIEnv* env = method->env();
    jstring javaText = loom::jni::newJavaString(env, text);
    if (!javaText) {
        loom::logLine("native: no memory in Java for an outgoing message");
        return;
    }
    loom::trace::emit("native", {{"dir", "out"}, {"json", text}});
    env->CallStaticVoidMethod(method->javaClass(), method->method(), javaText);
    // An exception thrown by the Java side must not stay pending, or the next JNI call on
    // this thread would abort the process.
    loom::jni::clearPendingException(env, "native: RecieveCppMessage");
    env->DeleteLocalRef(javaText);
}

}  // namespace

NDKHelper::NDKHelper(loom::SettingsStore& settings, loom::Stage& stage)
    : settings_(settings), stage_(stage) {}

// The Java side reports the banner's height in pixels under "bundleid", whatever the
// message's name. The report is stored; no call-back runs for it.
void NDKHelper::storeBannerHeight(const json_t* bundle) {
    int height;
    if (json_is_string(bundle)) {
        height = readDecimalClamped(jsonText(bundle));
    } else if (json_is_integer(bundle)) {
        height = clampToInt(json_integer_value(bundle));
    } else {
        loom::logLine("native: banner-size report whose \"bundleid\" is not a text ignored");
        return;
    }
    settings_.setInt(keys::adData, height);
    settings_.setBool(keys::scaleY, true);

    int deviceSceneHeight = 0;
    if (const loom::View* view = stage_.view()) {
        float scaleY = view->frameSize().height / view->designSize().height;
        deviceSceneHeight = static_cast<int>(scaleY * view->frameSize().height);
    }
    // The game's own debug lines, kept letter for letter ("form", "breaked"): the trace
    // records them and its readers look for exactly these texts.
    loom::debugf("ad size form java %f", static_cast<double>(settings_.getInt(keys::adData)));
    loom::debugf("device scene height %d", deviceSceneHeight);
    loom::debugf("scale of scene %f", 1.0);
    loom::debugLine("breaked here");
}

NDKCallbackNode::NDKCallbackNode(std::string group, std::string name, NDKSelector selector,
                                 loom::Node* target)
    : selector_(std::move(selector)), name_(std::move(name)), group_(std::move(group)) {
    // Only a node that a shared owner holds (the scene graph) can be watched for its end; any
    // other target is treated as gone rather than risk running on freed memory.
    if (target) {
        if (auto owned = target->weak_from_this().lock()) target_ = loom::NodeRef(owned);
    }
}

void NDKHelper::AddSelector(const std::string& group, const std::string& name, NDKSelector selector,
                            loom::Node* target) {
    selectorList_.emplace_back(group, name, std::move(selector), target);
    if (!selectorList_.back().getTarget()) {
        loom::logf(
            "native: call-back for \"%s\" registered without a live scene node; it will "
            "never run",
            name.c_str());
    }
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& group) {
    std::erase_if(selectorList_, [&](const NDKCallbackNode& n) { return n.getGroup() == group; });
}

void NDKHelper::RemoveAtIndex(std::size_t index) {
    if (index >= selectorList_.size()) {
        loom::logf("native: no registry entry %zu to remove (%zu entries)", index,
                   selectorList_.size());
        return;
    }
    if (index + 1 != selectorList_.size()) selectorList_[index] = std::move(selectorList_.back());
    selectorList_.pop_back();
}

void NDKHelper::HandleMessage(json_t* methodName, json_t* methodParams) {
    if (!json_is_string(methodName)) {
        loom::logLine("native: inbound message without a text \"calling_method_name\" ignored");
        return;
    }
    const std::string name = jsonText(methodName);
    auto entry = std::find_if(selectorList_.begin(), selectorList_.end(),
                              [&](const NDKCallbackNode& n) { return n.getName() == name; });
    if (entry == selectorList_.end()) {
        loom::logf("native: no call-back registered for \"%s\"", name.c_str());
        return;
    }
    if (json_t* bundle = json_object_get(methodParams, "bundleid")) {
        storeBannerHeight(bundle);
        return;
    }
    loom::Node* target = entry->getTarget();
    if (!target) {
        loom::logf("native: the target registered for \"%s\" no longer exists", name.c_str());
        return;
    }
    // Runs at the target's next action update, never inside the call that delivered the
    // message; the parameters and the call-back are owned by the action until then.
    loom::ValueRef params = GetObjectFromJson(methodParams);
    NDKSelector selector = entry->getSelector();
    loom::NodeRef weakTarget(target);
    target->run(loom::call([selector = std::move(selector), weakTarget, params] {
        if (auto node = weakTarget.lock()) selector(node.get(), params.get());
    }));
}

void NDKHelper::ReceiveEnvelope(const std::string& text) {
    loom::trace::emit("native", {{"dir", "in"}, {"json", text}});
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        loom::logf("native: inbound message is not JSON (line %d: %s)", error.line, error.text);
        return;
    }
    if (!json_is_object(root)) {
        loom::logLine("native: inbound message is not a JSON object, ignored");
    } else {
        HandleMessage(json_object_get(root, "calling_method_name"),
                      json_object_get(root, "calling_method_params"));
    }
    json_decref(root);
}

void SendMessageWithParams(const std::string& methodName, const loom::Value* methodParams) {
    if (methodName.empty()) return;
    json_t* name = json_stringn(methodName.data(), methodName.size());
    if (!name) {
        loom::logLine("native: message name that is not UTF-8 not sent");
        return;
    }
    json_t* envelope = json_object();
    json_object_set_new(envelope, "calling_method_name", name);
    if (json_t* params = NDKHelper::GetJsonFromObject(methodParams)) {
        json_object_set_new(envelope, "calling_method_params", params);
    }
    char* dumped = json_dumps(envelope, JSON_COMPACT | JSON_ENSURE_ASCII);
    json_decref(envelope);
    if (!dumped) return;
    std::string text(dumped);
    std::free(dumped);

    loom::jni::keepNativeEntryPoints();
    if (loom::jni::vmAttached()) {
        sendThroughJava(text);
    } else {
        // The desktop: the host answers as the Java side would. Without a host (some unit
        // tests) the message still shows in the trace.
        loom::trace::emit("native", {{"dir", "out"}, {"json", text}});
        loom::native::sendToDesktopPeer(text);
    }
}
