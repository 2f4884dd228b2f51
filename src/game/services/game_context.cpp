/*
 * Ties one game to the platform: construction tidies the server addresses, builds the bridge and
 * routes inbound messages to it, and destruction cuts that route first. The service getters
 * forward to the platform context, and the feed client is built from them on first request.
 * Screens are found by scanning the options table; the two create methods call the matching
 * entry's factory with this context.
 */
#include "services/game_context.h"

#include <string>

#include "platform/app/context.h"
#include "platform/base/log.h"
#include "platform/jni/native_channel.h"
#include "services/ndk_helper.h"
#include "services/promotion.h"

namespace {

// Strips all slashes at the end, so that a path starting with '/' can follow without doubling:
// "host//" becomes "host", and "/" becomes empty.
std::string withoutTrailingSlashes(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

GameContext::GameContext(loom::Context& platform, loom::Stage& stage, GameOptions options)
    : platform_(platform), stage_(stage), options_(std::move(options)) {
    options_.feedServer = withoutTrailingSlashes(options_.feedServer);
    options_.privacyServer = withoutTrailingSlashes(options_.privacyServer);
    // Tested after the stripping, so an address made only of slashes also falls back to the
    // default.
    if (options_.privacyServer.empty()) options_.privacyServer = GameOptions{}.privacyServer;
    // Built before the handler is set, because the handler captures the bridge's raw pointer.
    bridge_ = std::make_unique<NDKHelper>(settings(), stage_);
    // The Java side's messages reach this game's registry, on the game thread.
    loom::native::setInboundHandler(
        this, [bridge = bridge_.get()](const std::string& text) { bridge->ReceiveEnvelope(text); },
        platform_.gameThread());
}

GameContext::~GameContext() {
    // Must precede the bridge's end: the handler's raw pointer would dangle once the members are
    // destroyed after this body.
    loom::native::removeInboundHandler(this);
    // Its downloads end (unfinished temporary files removed) before the services they
    // report through go.
    promotion_.reset();
}

loom::SettingsStore& GameContext::settings() const {
    return platform_.settings();
}

loom::AudioService& GameContext::audio() const {
    return platform_.audio();
}

loom::TextureCache& GameContext::textures() const {
    return platform_.textures();
}

loom::FileLocator& GameContext::files() const {
    return platform_.files();
}

loom::HttpClient& GameContext::http() const {
    return platform_.http();
}

loom::ScreenCapture& GameContext::capture() const {
    return platform_.capture();
}

const loom::DataSources& GameContext::dataSources() const {
    return platform_.dataSources();
}

std::string GameContext::writableFolder() const {
    return platform_.folders().writable();
}

bool GameContext::openUrl(const std::string& url) const {
    return platform_.openUrl(url);
}

Promotion& GameContext::promotion() {
    // Later calls return this same client, which keeps the services it was given here.
    if (!promotion_) {
        Promotion::Services services;
        services.store = &settings();
        services.http = &http();
        services.gameThread = &platform_.gameThread();
        services.writableFolder = writableFolder();
        services.feedServer = options_.feedServer;
        promotion_ = std::make_unique<Promotion>(std::move(services));
    }
    return *promotion_;
}

loom::ScenePtr GameContext::createSceneByName(std::string_view className) {
    for (const SceneMapEntry& entry : options_.screens)
        if (className == entry.className) return entry.createScene(*this);
    // The copy supplies the terminating NUL that %s needs and a string_view does not promise.
    loom::logf("no screen is called \"%s\"", std::string(className).c_str());
    return nullptr;
}

loom::ScenePtr GameContext::createSalonScene(int salonNumber) {
    // Screens that are not salons carry number 0, so without the zero test a request for 0 would
    // build the first of them.
    for (const SceneMapEntry& entry : options_.screens)
        if (salonNumber != 0 && entry.salonNumber == salonNumber) return entry.createScene(*this);
    return nullptr;
}

bool GameContext::isKnownScreen(std::string_view className) const {
    for (const SceneMapEntry& entry : options_.screens)
        if (className == entry.className) return true;
    return false;
}
