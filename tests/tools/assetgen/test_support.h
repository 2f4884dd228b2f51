/*
 * Gives each test its own scratch directory, removed with the TempDir that made it, and helpers
 * that locate the asset root and read or write whole files in binary mode.
 */
#pragma once
// Shared helpers of the generator's tests: a unique temporary folder and the generated
// assets folder.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace assetgen::testing {

class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, the counter the objects within
        // one: the first ends in "-0", the next in "-1".
        path_ = std::filesystem::temp_directory_path() /
                ("assetgen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::filesystem::path assetsDir() {
    const char* env = std::getenv("TUFT_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path(TUFT_BINARY_DIR) / "assets";
}

inline std::string readAll(const std::filesystem::path& p) {
    // A file that cannot be opened gives an empty string, just like an empty file.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace assetgen::testing
