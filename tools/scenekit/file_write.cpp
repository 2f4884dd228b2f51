// Data files are written through a temporary name and renamed, so an interrupted build never
// leaves a half-written scene file for the game to choke on.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "scenekit/scenekit.h"

namespace scenekit {

bool writeFileWhole(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "scenekit: cannot write %s\n", temp.c_str());
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "scenekit: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "scenekit: cannot rename %s to %s: %s\n", temp.c_str(), path.c_str(),
                     ec.message().c_str());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace scenekit
