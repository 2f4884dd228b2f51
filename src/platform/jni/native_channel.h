#pragma once
// The text channel between the game and the host application's side of the bridge. There is
// one per process, as there is one Java side and one exported native method.
// Inbound envelopes arrive from Java (through the exported native method) or, on the
// desktop, from the desktop host or a script; either way they are queued on the game
// thread of the game that reads them, and read there by the handler it installed. Outbound
// envelopes go to Java through JNI when a VM is attached; otherwise they go as text to the
// desktop peer.

#include <cstddef>
#include <functional>
#include <string>

namespace loom {
class GameThreadQueue;
}

namespace loom::native {

using TextHandler = std::function<void(const std::string& text)>;

// Envelopes of the bridge are a few hundred bytes; anything far larger is not one of ours
// and is dropped before it costs memory or parse time.
constexpr std::size_t kMaxInboundBytes = 64 * 1024;

// The game's reader of inbound envelopes, installed by OWNER (the game's context): it runs on
// the game thread that GAME_THREAD is run on, and replaces any reader installed before.
void setInboundHandler(const void* owner, TextHandler handler, GameThreadQueue& gameThread);
// Removes OWNER's reader, if it is still the one installed.
void removeInboundHandler(const void* owner);

// Queues one inbound envelope on the reader's game thread; any thread may call it. A text
// above kMaxInboundBytes is logged and dropped, and so is one that finds no reader installed
// (at the call, or by the time it runs).
void deliverInbound(std::string text);

// Where outgoing envelopes go when no Java VM is attached (the desktop host). Game thread.
void setDesktopPeer(TextHandler peer);
bool hasDesktopPeer();
// Hands the text to the desktop peer; false when there is none.
bool sendToDesktopPeer(const std::string& text);

}  // namespace loom::native
