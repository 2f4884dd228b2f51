#include "platform/net/certificate_folder.h"

#include <mutex>
#include <utility>

namespace loom {
namespace {

// Read by the game thread when a transfer is set up, written by the host at start-up.
std::mutex& folderMutex() {
    static std::mutex m;
    return m;
}

std::string& folderSlot() {
    static std::string folder;
    return folder;
}

}  // namespace

void setCertificateFolder(std::string folder) {
    std::lock_guard lock(folderMutex());
    folderSlot() = std::move(folder);
}

std::string certificateFolder() {
    std::lock_guard lock(folderMutex());
    return folderSlot();
}

}  // namespace loom
