#include "platform/jni/native_channel.h"

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"

namespace loom::native {
namespace {

// Both are touched on the game thread only, so they need no lock.
TextHandler& inboundHandler() {
    static TextHandler h;
    return h;
}

TextHandler& desktopPeer() {
    static TextHandler p;
    return p;
}

}  // namespace

void setInboundHandler(TextHandler handler) {
    inboundHandler() = std::move(handler);
}

void deliverInbound(std::string text) {
    if (text.size() > kMaxInboundBytes) {
        logf("native: inbound message of %zu bytes dropped (more than %zu)", text.size(),
             kMaxInboundBytes);
        return;
    }
    GameThreadQueue::shared().post([text = std::move(text)] {
        const TextHandler& h = inboundHandler();
        if (!h) {
            logLine("native: inbound message dropped, nothing reads them yet");
            return;
        }
        h(text);
    });
}

void setDesktopPeer(TextHandler peer) {
    desktopPeer() = std::move(peer);
}

bool hasDesktopPeer() {
    return static_cast<bool>(desktopPeer());
}

bool sendToDesktopPeer(const std::string& text) {
    // A copy, so that a peer which replaces itself while answering stays alive meanwhile.
    TextHandler peer = desktopPeer();
    if (!peer) return false;
    peer(text);
    return true;
}

}  // namespace loom::native
