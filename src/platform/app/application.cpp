#include "platform/app/application.h"

#include "platform/base/log.h"

namespace loom {
namespace {

Application* gApplication = nullptr;

Application::UrlOpener& opener() {
    static Application::UrlOpener fn;
    return fn;
}

}  // namespace

Application::Application(Size surface) : stage_(surface) {
    if (gApplication) logLine("a second application object was made; it replaces the first");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::instance() {
    return gApplication;
}

bool Application::openUrl(const std::string& url) {
    if (!opener()) {
        logf("open url (no opener on this platform): %s", url.c_str());
        return false;
    }
    return opener()(url);
}

void Application::setUrlOpener(UrlOpener fn) {
    opener() = std::move(fn);
}

}  // namespace loom
