/*
 * Decides whether an address may be opened, turns store links into web addresses, and passes the
 * result to a replaceable launcher. openUrl runs openableAddress first, so a launcher sees only
 * accepted addresses. The launcher is shared state behind a mutex; while none is set, xdg-open is
 * used.
 */
#include "platform/system/url_opener.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/system/spawn_detached.h"

namespace loom {
namespace {

constexpr std::string_view kStorePrefix = "details?id=";
// Ends with the same text as kStorePrefix, so whatever follows the prefix in a store link can be
// appended as it stands.
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

// The mutex guards launcher; both openUrl and setUrlLauncher take it.
struct LauncherState {
    std::mutex mutex;
    UrlLauncher launcher;
};

LauncherState& launcherState() {
    // Built on first use, so a launcher can be set even during static initialisation.
    static LauncherState s;
    return s;
}

void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// The characters RFC 3986 allows in an address (unreserved, reserved and '%'). Spaces,
// quotes, angle brackets, backslashes, control and non-ASCII bytes are not among them.
bool isAddressChar(unsigned char c) {
    // isalnum depends on the locale and may accept bytes from 0x80 up; the second test keeps those
    // out.
    if (std::isalnum(c) && c < 0x80) return true;
    // strchr also matches the terminating null of its list, so a null byte has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An Android package name: at least two dot-separated parts, each a letter followed by
// letters, digits or underscores.
bool isPackageName(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    size_t start = 0;
    // The <= matters for a trailing dot: in "com." start reaches 4, the size, and the empty last
    // part is refused. For "a.b" start goes 0, 2, 4 and the loop ends with two parts.
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || !isLetter(part[0])) return false;
        for (char c : part)
            if (!isLetter(c) && !isDigit(c) && c != '_') return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::string> openableAddress(std::string_view url, std::string* why) {
    for (unsigned char c : url)
        if (!isAddressChar(c)) {
            setWhy(why, "a character no address may hold");
            return std::nullopt;
        }
    size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) {
        setWhy(why, "no scheme");
        return std::nullopt;
    }
    std::string scheme = lower(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    if (scheme == "http" || scheme == "https") {
        // Without a path, query or fragment this is npos, and substr then takes all of rest.
        size_t hostEnd = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, hostEnd);
        size_t at = authority.rfind('@');
        std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
        if (host.empty() || host.front() == ':') {
            setWhy(why, "no host");
            return std::nullopt;
        }
        return std::string(url);
    }
    if (scheme == "market") {
        if (rest.substr(0, kStorePrefix.size()) != kStorePrefix) {
            setWhy(why, "only store links of the form market://details?id=PACKAGE are opened");
            return std::nullopt;
        }
        std::string_view query = rest.substr(kStorePrefix.size());
        size_t amp = query.find_first_of("&#");
        std::string_view id = query.substr(0, amp);
        if (!isPackageName(id)) {
            setWhy(why, "\"" + std::string(id) + "\" is not a package name");
            return std::nullopt;
        }
        // Further parameters (a referrer) go along unchanged; they hold only address characters.
        return std::string(kStorePage) + std::string(query);
    }
    setWhy(why, "scheme \"" + scheme + "\" is not opened (only http, https and market)");
    return std::nullopt;
}

bool openUrl(std::string_view url) {
    std::string why;
    auto address = openableAddress(url, &why);
    if (!address) {
        // A string_view need not end in a null, so the length is passed as the precision.
        logf("address refused: \"%.*s\": %s", static_cast<int>(url.size()), url.data(),
             why.c_str());
        return false;
    }
    // Emitted before the launch, so an accepted address is traced even when the launcher then
    // fails.
    trace::emit("open-url", {{"url", url}});
    UrlLauncher launcher;
    {
        auto& s = launcherState();
        std::lock_guard lock(s.mutex);
        // Copied under the lock but called outside it, so a launcher may itself call
        // setUrlLauncher without deadlocking.
        launcher = s.launcher;
    }
    bool ok = launcher ? launcher(*address) : launchWithSystemOpener(*address);
    if (!ok) logf("could not open %s", address->c_str());
    return ok;
}

void setUrlLauncher(UrlLauncher launcher) {
    auto& s = launcherState();
    std::lock_guard lock(s.mutex);
    s.launcher = std::move(launcher);
}

bool launchWithSystemOpener(const std::string& address) {
    // True means only that the process started; the exit status of xdg-open is not reported. On
    // failure errno still holds the spawn error.
    if (spawnDetached("xdg-open", {address})) return true;
    logf("cannot start xdg-open: %s", std::strerror(errno));
    return false;
}

}  // namespace loom
