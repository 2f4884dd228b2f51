#pragma once
// The text channel between the game and the host application's side of the bridge.
// Inbound envelopes arrive from Java (through the exported native method) or, on the
// desktop, from the desktop host or a script; either way they are queued for the game
// thread and read there by the one handler the game installs. Outbound envelopes go to
// Java through JNI when a VM is attached; otherwise they go as text to the desktop peer.

#include <cstddef>
#include <functional>
#include <string>

namespace loom::native {

using TextHandler = std::function<void(const std::string& text)>;

// Envelopes of the bridge are a few hundred bytes; anything far larger is not one of ours
// and is dropped before it costs memory or parse time.
constexpr std::size_t kMaxInboundBytes = 64 * 1024;

// The game's reader of inbound envelopes. It runs on the game thread only.
void setInboundHandler(TextHandler handler);

// Queues one inbound envelope for the game thread (GameThreadQueue); any thread may call
// it. A text above kMaxInboundBytes is logged and dropped. With no handler installed by
// the time it runs, the text is logged and dropped.
void deliverInbound(std::string text);

// Where outgoing envelopes go when no Java VM is attached (the desktop host). Game thread.
void setDesktopPeer(TextHandler peer);
bool hasDesktopPeer();
// Hands the text to the desktop peer; false when there is none.
bool sendToDesktopPeer(const std::string& text);

}  // namespace loom::native
