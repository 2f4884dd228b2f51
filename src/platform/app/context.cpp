/*
 * Wires the platform's services to each other and passes addresses on to the host's opener.
 */
#include "platform/app/context.h"

#include "platform/base/log.h"

namespace loom {

Context::Context()
    : workers_(2),
      textures_(files_, workers_, gameThread_),
      audio_(gameThread_),
      http_(gameThread_),
      capture_(gameThread_, folders_) {
    // Both lambdas capture this, so the sources work only while this context lives, at the same
    // address.
    dataSources_ = DataSources{
        [this](const std::string& name) { return files_.fullPath(name); },
        [this](const std::string& path) { return textures_.request(path); },
    };
}

Context::~Context() = default;

bool Context::openUrl(const std::string& url) {
    if (!opener_) {
        debugf("open url (no opener on this platform): %s", url.c_str());
        return false;
    }
    return opener_(url);
}

}  // namespace loom
