#include "core/output.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

std::filesystem::path Output::prepare(std::string_view relPath) {
    std::filesystem::path full = root_ / std::filesystem::path(relPath);
    std::filesystem::create_directories(full.parent_path());
    record(relPath);
    return full;
}

void Output::write(std::string_view relPath, const void* data, size_t size) {
    std::filesystem::path full = prepare(relPath);
    // Write beside and rename, so that an interrupted run never leaves half a file that a
    // later run would take as up to date.
    std::filesystem::path temp = full;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) throw std::runtime_error("cannot write " + full.string());
    }
    std::filesystem::rename(temp, full);
}

void Output::record(std::string_view relPath) {
    std::lock_guard lock(mutex_);
    written_.emplace_back(relPath);
}

std::vector<std::string> Output::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

}  // namespace assetgen
