/*
 * Gives tests real files in a throwaway folder and lets them observe what the loaders do with
 * them. A test writes files through TempDir, then hands the folder to FolderSources, whose
 * callbacks resolve names there and count picture requests. LogCapture takes over the process-wide
 * trace sink, so it has to exist before the code whose messages are checked runs. The folder must
 * outlive the loading, since its destructor deletes everything in it.
 */
#pragma once
// Helpers for scene-file and particle tests: a private temporary folder, data sources that
// read from it, and a capture of the log lines.

#include <jansson.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/data_sources.h"
#include "platform/base/image.h"
#include "platform/base/trace.h"

namespace loomtest {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "loom-sf-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure
        // the path is left empty, and the destructor then removes nothing.
        if (!mkdtemp(tmpl.data())) tmpl.clear();
        path_ = tmpl;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
    }

  private:
    std::string path_;
};

// Names resolve inside DIR; pictures are made in memory (a 2 x 3 picture for any
// "*.png" that exists), and every picture request is counted.
struct FolderSources {
    explicit FolderSources(const TempDir& dir) {
        // The callback shares ownership of the counter instead of capturing this, so copies of
        // sources keep counting into the same number. loads is already set here because member
        // initializers run before the constructor body.
        auto counter = loads;
        sources.resolve = [root = dir.path()](const std::string& name) {
            std::string p = root + "/" + name;
            return std::filesystem::is_regular_file(p) ? p : std::string();
        };
        sources.loadPicture = [counter](const std::string& path) -> loom::ImageRef {
            // Counted before the path is checked, so requests that yield no picture count too.
            ++*counter;
            if (path.empty()) return nullptr;
            auto img = std::make_shared<loom::Image>();
            img->width = 2;
            img->height = 3;
            img->pixels.assign(2 * 3 * 4, 255);
            img->id = loom::Image::nextId();
            img->path = path;
            return img;
        };
    }
    loom::DataSources sources;
    std::shared_ptr<int> loads = std::make_shared<int>(0);
};

// Collects the text of every log line while alive.
class LogCapture {
  public:
    LogCapture() {
        // The callback holds this, so the object must stay where it is. The destructor installs an
        // empty sink rather than the previous one, so captures cannot be nested.
        loom::trace::setSink([this](const std::string& line) {
            json_error_t err;
            json_t* o = json_loads(line.c_str(), 0, &err);
            if (!o) return;
            json_t* ev = json_object_get(o, "ev");
            json_t* text = json_object_get(o, "text");
            if (json_is_string(ev) && std::string(json_string_value(ev)) == "log" &&
                json_is_string(text)) {
                lines.emplace_back(json_string_value(text));
            }
            // ev and text are borrowed from o, so the text is copied into lines before this
            // releases them.
            json_decref(o);
        });
    }
    ~LogCapture() { loom::trace::setSink({}); }
    // Both parts must occur in the same line, in either order.
    bool has(const std::string& a, const std::string& b = "") const {
        for (const auto& l : lines) {
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        }
        return false;
    }
    std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;
};

}  // namespace loomtest
