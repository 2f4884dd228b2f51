#pragma once
// The native bridge to the host application's Java side, which shows the banner and
// interstitial ads and copies photos into the gallery. Messages both ways are one JSON
// envelope: {"calling_method_name": NAME, "calling_method_params": {...}} (params optional).
//
// Out: SendMessageWithParams serialises the envelope (compact, ASCII-only) and calls the
// static Java method "RecieveCppMessage" when a Java VM is attached; on the desktop the same
// text goes to the desktop host.
// In: envelopes from Java or the desktop host are read on the game thread; the first entry of
// the game's registry (its context owns one) whose name matches gets its call-back run at its
// target's next action update.
// Every envelope that crosses appears in the trace as "native" {"dir", "json"}.

#include <jansson.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/values/value.h"

namespace loom {
class SettingsStore;
class Stage;
}  // namespace loom

// What a registry entry runs: its target and the message's parameters converted to value
// objects (null when the message had none). The parameters live until the call returns.
using NDKSelector = std::function<void(loom::Node* target, const loom::Value* params)>;

class NDKCallbackNode {
  public:
    NDKCallbackNode(std::string group, std::string name, NDKSelector selector, loom::Node* target);

    std::string getName() const { return name_; }
    std::string getGroup() const { return group_; }
    NDKSelector getSelector() const { return selector_; }
    // Null once the target has been released: an entry never runs on a dead scene.
    loom::Node* getTarget() const { return target_.get(); }

  private:
    NDKSelector selector_;
    std::string name_;
    std::string group_;
    loom::NodeRef target_;
};

class NDKHelper {
  public:
    // SETTINGS: where banner-height reports are stored. STAGE: whose view the report's log
    // lines measure.
    NDKHelper(loom::SettingsStore& settings, loom::Stage& stage);
    NDKHelper(const NDKHelper&) = delete;
    NDKHelper& operator=(const NDKHelper&) = delete;

    // The registry, in registration order. Lookups take the first entry whose name matches;
    // duplicates are allowed.
    const std::vector<NDKCallbackNode>& selectorList() const { return selectorList_; }

    // Appends one entry. Callers remove their group first, so a group holds only the newest.
    void AddSelector(const std::string& group, const std::string& name, NDKSelector selector,
                     loom::Node* target);
    // The usual form: a member of the target's class, e.g. &loadAd::onCloseReturn.
    template <class T>
    void AddSelector(const std::string& group, const std::string& name,
                     void (T::*method)(loom::Node*, const loom::Value*), T* target) {
        AddSelector(
            group, name,
            [method](loom::Node* node, const loom::Value* params) {
                if (auto* self = dynamic_cast<T*>(node)) (self->*method)(node, params);
            },
            target);
    }
    // Removes every entry of GROUP; the others keep their order.
    void RemoveSelectorsInGroup(const std::string& group);
    // Removes one entry by moving the last entry into its place. An index past the end is
    // logged and ignored.
    void RemoveAtIndex(std::size_t index);

    // Inbound dispatch with the two members of a received envelope (either may be null).
    void HandleMessage(json_t* methodName, json_t* methodParams);

    // Dictionaries, arrays and strings become JSON; anything else, or null, gives null.
    // The result is a new reference the caller releases.
    static json_t* GetJsonFromObject(const loom::Value* obj);
    // Every JSON scalar becomes a string object; null gives null.
    static loom::ValueRef GetObjectFromJson(const json_t* json);

    // Reads one inbound envelope as text: what Java's CPPNativeCallHandler and the desktop
    // host deliver. Runs on the game thread (the platform's native channel queues it there).
    void ReceiveEnvelope(const std::string& text);

  private:
    void storeBannerHeight(const json_t* bundle);

    loom::SettingsStore& settings_;
    loom::Stage& stage_;
    std::vector<NDKCallbackNode> selectorList_;
};

// Sends one message to the Java side, synchronously. An empty name sends nothing.
void SendMessageWithParams(const std::string& methodName, const loom::Value* methodParams);
inline void SendMessageWithParams(const std::string& methodName) {
    SendMessageWithParams(methodName, static_cast<const loom::Value*>(nullptr));
}
inline void SendMessageWithParams(const std::string& methodName, std::nullptr_t) {
    SendMessageWithParams(methodName);
}
inline void SendMessageWithParams(const std::string& methodName, const loom::ValueRef& params) {
    SendMessageWithParams(methodName, params.get());
}
