#pragma once
// A small disk of its own for a test: a tmpfs of a given size mounted on a fresh folder, in a
// mount namespace private to the test's process, so that the disk really fills up (a file-size
// limit only stands in for that) and nobody else sees the mount. Needs root, or unprivileged
// user namespaces; where neither is there, `unavailable()` says why and the test skips.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace tuft_test {

class SmallDisk {
  public:
    explicit SmallDisk(int kibibytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tuft-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        folder_ = pattern;
        if (!ownMountNamespace()) return;
        std::string size = "size=" + std::to_string(kibibytes) + "k,mode=0755";
        if (::mount("tuft-small-disk", folder_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            why_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // "" once mounted, else the reason (for the skip message).
    const std::string& unavailable() const { return mounted_ ? none_ : why_; }
    const std::string& path() const { return folder_; }
    std::string operator/(const std::string& name) const { return folder_ + "/" + name; }

    // Fills what is left of the disk with one file, so that the next write that needs a new
    // block fails with ENOSPC. Returns the bytes it took.
    std::size_t fill(const std::string& name = "filler") const {
        int fd = ::open((folder_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return 0;
        static const char block[4096] = {};
        std::size_t taken = 0;
        for (;;) {
            ssize_t n = ::write(fd, block, sizeof block);
            if (n <= 0) break;
            taken += static_cast<std::size_t>(n);
        }
        // The last partial block, byte by byte, so that not even one is left.
        while (::write(fd, block, 1) == 1) ++taken;
        ::close(fd);
        return taken;
    }

  private:
    // Root unshares its mounts alone; anyone else first becomes root of a user namespace of
    // their own, which only a process with one thread may do.
    bool ownMountNamespace() {
        static int done = -1;  // once per process: -1 not tried, 0 failed, 1 done
        static std::string failure;
        if (done < 0) {
            done = 0;
            if (::unshare(CLONE_NEWNS) != 0) {
                uid_t uid = ::getuid();
                gid_t gid = ::getgid();
                if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                    failure = std::string("cannot have mounts of its own here (unshare: ") +
                              std::strerror(errno) + ")";
                } else {
                    std::ofstream("/proc/self/setgroups") << "deny";
                    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
                    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
                    done = 1;
                }
            } else {
                done = 1;
            }
            // Mounts made from here on stay in this process's namespace.
            if (done == 1 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                failure = std::string("cannot make mounts private: ") + std::strerror(errno);
                done = 0;
            }
        }
        if (done == 0) why_ = failure;
        return done == 1;
    }

    std::string folder_;
    std::string why_;
    std::string none_;
    bool mounted_ = false;
};

}  // namespace tuft_test
