#include "services/game_context.h"

#include <string>

#include "platform/app/application.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"
#include "platform/capture/screen_capture.h"
#include "platform/core/stage.h"
#include "platform/files/file_locator.h"
#include "platform/files/user_folders.h"
#include "platform/image/texture_cache.h"
#include "platform/jni/native_channel.h"
#include "platform/net/http_client.h"
#include "platform/store/settings_store.h"
#include "services/ndk_helper.h"
#include "services/promotion.h"

namespace {

std::string withoutTrailingSlashes(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

GameContext::GameContext(loom::Stage& stage, GameOptions options)
    : stage_(stage), options_(std::move(options)) {
    options_.feedServer = withoutTrailingSlashes(options_.feedServer);
    options_.privacyServer = withoutTrailingSlashes(options_.privacyServer);
    if (options_.privacyServer.empty()) options_.privacyServer = GameOptions{}.privacyServer;
    dataSources_ = loom::DataSources::defaults();
    bridge_ = std::make_unique<NDKHelper>(settings(), stage_);
    // The Java side's messages reach this game's registry, on the game thread.
    loom::native::setInboundHandler(
        [bridge = bridge_.get()](const std::string& text) { bridge->ReceiveEnvelope(text); });
}

GameContext::~GameContext() {
    loom::native::setInboundHandler(nullptr);
    // Its downloads end (unfinished temporary files removed) before the services they
    // report through go.
    promotion_.reset();
}

loom::SettingsStore& GameContext::settings() const {
    return loom::SettingsStore::shared();
}

loom::AudioService& GameContext::audio() const {
    return loom::AudioService::shared();
}

loom::TextureCache& GameContext::textures() const {
    return loom::TextureCache::shared();
}

loom::FileLocator& GameContext::files() const {
    return loom::FileLocator::shared();
}

loom::HttpClient& GameContext::http() const {
    return loom::HttpClient::shared();
}

loom::ScreenCapture& GameContext::capture() const {
    return loom::ScreenCapture::shared();
}

std::string GameContext::writableFolder() const {
    return loom::writableFolder();
}

bool GameContext::openUrl(const std::string& url) const {
    loom::Application* app = loom::Application::instance();
    if (!app) {
        loom::logf("no application to open %s with", url.c_str());
        return false;
    }
    return app->openUrl(url);
}

Promotion& GameContext::promotion() {
    if (!promotion_) {
        Promotion::Services services;
        services.store = &settings();
        services.http = &http();
        services.writableFolder = writableFolder();
        services.feedServer = options_.feedServer;
        promotion_ = std::make_unique<Promotion>(std::move(services));
    }
    return *promotion_;
}

loom::ScenePtr GameContext::createSceneByName(std::string_view className) {
    for (const SceneMapEntry& entry : options_.screens)
        if (className == entry.className) return entry.createScene(*this);
    loom::logf("no screen is called \"%s\"", std::string(className).c_str());
    return nullptr;
}

bool GameContext::isKnownScreen(std::string_view className) const {
    for (const SceneMapEntry& entry : options_.screens)
        if (className == entry.className) return true;
    return false;
}
