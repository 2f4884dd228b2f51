#pragma once
// Small helpers the fuzz targets share: a private scratch folder per process, writing an
// input to a file, and stopping the run loudly when a property the game relies on breaks.

#include <dirent.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {

// Removes every plain file in FOLDER (no recursion: the targets make none).
inline void emptyFolder(const std::string& folder) {
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") ::unlink((folder + name).c_str());
        }
        ::closedir(dir);
    }
}

// A fresh folder under $TMPDIR (or /tmp) for this process, ending in '/'. Removed when the
// run ends normally; a crashed run leaves it for a look.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tuftalon-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern + "/";
    }();
    static struct RemoveAtExit {
        ~RemoveAtExit() {
            emptyFolder(folder);
            ::rmdir(folder.c_str());
        }
    } removeAtExit;
    return folder;
}

inline void writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// A broken property is a finding, like a crash: libFuzzer keeps the input that did it. The
// reason goes into the sanitizer's report, which is still shown when the run has closed
// the target's standard error.
[[noreturn]] inline void fail(const std::string& what) {
    std::string line = "fuzz: property broken: " + what;
    __sanitizer_report_error_summary(line.c_str());
    std::abort();
}

}  // namespace fuzz
