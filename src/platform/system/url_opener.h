#pragma once
// Opening an address with the system: the store link of "rate us", the promoted apps'
// links. Addresses can come from the promotion feed, so only http, https and store
// ("market://details?id=...") addresses are opened, and only when every character is one
// an address may hold; anything else is logged and refused. A store link opens the store's
// web page for that package. Game thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace loom {

// What actually hands an accepted address (always http or https) to the system. Returns
// false when it could not be started.
using UrlLauncher = std::function<bool(const std::string& address)>;

// The address to give the system for `url`, or nullopt with the reason in *why.
std::optional<std::string> openableAddress(std::string_view url, std::string* why = nullptr);

// Checks `url`, reports it in the trace ("open-url" with the address as given) and hands
// it to the launcher. Never blocks. False if refused or the launcher failed.
bool openUrl(std::string_view url);

// Replaces the launcher: headless runs and tests record instead of starting a browser.
// An empty function puts the desktop opener back.
void setUrlLauncher(UrlLauncher launcher);

// The desktop launcher: "xdg-open ADDRESS" started directly (no shell), in its own
// session, not waited for.
bool launchWithSystemOpener(const std::string& address);

}  // namespace loom
