#include "platform/jni/native_channel.h"

#include <memory>
#include <mutex>

#include "platform/base/game_thread_queue.h"
#include "platform/base/log.h"

namespace loom::native {
namespace {

// The installed reader. Inbound texts may come from any thread (Java's), so the route is
// read under a lock; the reader itself runs on its game thread only.
struct InboundRoute {
    std::mutex mutex;
    const void* owner = nullptr;
    std::shared_ptr<const TextHandler> handler;
    GameThreadQueue* gameThread = nullptr;
};

InboundRoute& inbound() {
    static InboundRoute route;
    return route;
}

// Touched on the game thread only, so it needs no lock.
TextHandler& desktopPeer() {
    static TextHandler p;
    return p;
}

}  // namespace

void setInboundHandler(const void* owner, TextHandler handler, GameThreadQueue& gameThread) {
    InboundRoute& route = inbound();
    std::lock_guard lock(route.mutex);
    route.owner = owner;
    route.handler = std::make_shared<const TextHandler>(std::move(handler));
    route.gameThread = &gameThread;
}

void removeInboundHandler(const void* owner) {
    InboundRoute& route = inbound();
    std::lock_guard lock(route.mutex);
    if (route.owner != owner) return;
    route.owner = nullptr;
    route.handler.reset();
    route.gameThread = nullptr;
}

void deliverInbound(std::string text) {
    if (text.size() > kMaxInboundBytes) {
        logf("native: inbound message of %zu bytes dropped (more than %zu)", text.size(),
             kMaxInboundBytes);
        return;
    }
    InboundRoute& route = inbound();
    std::lock_guard lock(route.mutex);
    if (!route.gameThread) {
        logLine("native: inbound message dropped, nothing reads them yet");
        return;
    }
    // The reader as it is now: one removed before the text is read lets it go unread.
    std::weak_ptr<const TextHandler> reader = route.handler;
    route.gameThread->post([text = std::move(text), reader] {
        std::shared_ptr<const TextHandler> h = reader.lock();
        if (!h || !*h) {
            logLine("native: inbound message dropped, nothing reads them yet");
            return;
        }
        (*h)(text);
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
