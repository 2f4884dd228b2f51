#pragma once
// Where a group writes its data files. Paths are relative to the assets root and use '/'.
// Every write goes through here so that the runner knows which files a group owns.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class Output {
  public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // Writes bytes to root/relPath, creating folders; throws std::runtime_error on failure.
    void write(std::string_view relPath, const void* data, size_t size);
    void write(std::string_view relPath, const std::string& text) {
        write(relPath, text.data(), text.size());
    }
    void write(std::string_view relPath, const std::vector<uint8_t>& bytes) {
        write(relPath, bytes.data(), bytes.size());
    }
    // Creates the folder of relPath and returns the absolute path, for writers that open the
    // file themselves (cairo's PNG writer); the caller then calls recorded().
    std::filesystem::path prepare(std::string_view relPath);

    const std::filesystem::path& root() const { return root_; }
    // Files written so far, in the order written.
    std::vector<std::string> written() const;

  private:
    void record(std::string_view relPath);

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::vector<std::string> written_;
};

}  // namespace assetgen
