/*
 * Renames a damaged database, or a companion path that is not a regular file, to a numbered name
 * in the same folder, and adds up the bytes a database takes. No counter is stored: each move
 * lists the folder and takes the highest number found plus one. After a successful move the same
 * listing, read again, decides which old copies to delete. The folder's entries are thus the only
 * state, so the naming and the parsing of names must agree.
 */
#include "platform/store/database_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/log.h"

namespace loom {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// lstat looks at the link itself, as rename does, so a link pointing nowhere still counts as
// present.
bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The n of "<name>.corrupt-<n>" and "<name>.corrupt-<n>-wal" (and the other companions);
// 0 for any other entry.
long damagedCopyNumber(const std::string& entry, const std::string& name) {
    const std::string prefix = name + ".corrupt-";
    if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* digits = entry.c_str() + prefix.size();
    char* end = nullptr;
    long n = std::strtol(digits, &end, 10);
    // An overflowing number comes back from strtol as the largest or smallest long, so the range
    // test rejects it too.
    if (end == digits || n <= 0 || n > 1000000000) return 0;
    if (*end == '\0') return n;
    // Whatever follows the digits must be exactly one companion suffix: "a.corrupt-12-wal" gives
    // 12, "a.corrupt-12-old" gives 0 and is never removed.
    for (const char* companion : kCompanions)
        if (std::strcmp(end, companion) == 0) return n;
    return 0;
}

struct DamagedCopy {
    std::string entry;
    long number;
};

// The listing is finished and closed before a caller renames or removes anything. A folder that
// cannot be opened gives an empty list.
std::vector<DamagedCopy> damagedCopies(const std::string& path) {
    std::vector<DamagedCopy> copies;
    const std::string name = nameOf(path);
    DIR* dir = ::opendir(folderOf(path).c_str());
    if (!dir) return copies;
    while (dirent* e = ::readdir(dir))
        if (long n = damagedCopyNumber(e->d_name, name)) copies.push_back({e->d_name, n});
    ::closedir(dir);
    return copies;
}

long nextDamagedCopyNumber(const std::string& path) {
    long highest = 0;
    for (const auto& copy : damagedCopies(path)) highest = std::max(highest, copy.number);
    return highest + 1;
}

// Removes the copies numbered below the newest kDamagedCopiesKept. Folders that once stood
// in the database's place are removed only when empty: what else they hold is not ours.
void removeOldDamagedCopies(const std::string& path, long newest) {
    const std::string folder = folderOf(path);
    for (const auto& copy : damagedCopies(path)) {
        // With newest 7 and three kept, 4 and below go while 5, 6 and 7 stay. A database and its
        // companions share a number, so they go together.
        if (copy.number > newest - kDamagedCopiesKept) continue;
        const std::string full = folder + "/" + copy.entry;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode) ? ::rmdir(full.c_str()) == 0 : ::unlink(full.c_str()) == 0)
            logf("settings: removed the old damaged copy %s", full.c_str());
    }
}

}  // namespace

std::string moveDatabaseAside(const std::string& path, std::string& why) {
    const long n = nextDamagedCopyNumber(path);
    const std::string target = path + ".corrupt-" + std::to_string(n);
    // A missing database is no failure: leftover logs still move and the name is returned. A
    // failed rename returns before the companions are touched, so the log stays beside its
    // database.
    if (exists(path) && ::rename(path.c_str(), target.c_str()) != 0) {
        why = std::string("cannot rename: ") + std::strerror(errno);
        return {};
    }
    // The log belongs to the damaged file; keep it beside it so the pair can be studied.
    for (const char* companion : {"-wal", "-journal"})
        if (exists(path + companion))
            ::rename((path + companion).c_str(), (target + companion).c_str());
    ::unlink((path + "-shm").c_str());
    removeOldDamagedCopies(path, n);
    return target;
}

void moveAsideCompanionsThatAreNoFiles(const std::string& path) {
    for (const char* companion : kCompanions) {
        const std::string odd = path + companion;
        struct stat st;
        // Followed through a link: what SQLite would open is what counts.
        if (::stat(odd.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        const char* what = S_ISDIR(st.st_mode) ? "a folder" : "not a file";
        // Counted afresh for each companion: if 4 is the highest, a bad "-wal" becomes 5 and a bad
        // "-shm" then becomes 6.
        const long n = nextDamagedCopyNumber(path);
        const std::string target = path + ".corrupt-" + std::to_string(n) + companion;
        if (::rename(odd.c_str(), target.c_str()) == 0) {
            logf("settings: %s is %s, which no database can use; moved aside to %s", odd.c_str(),
                 what, target.c_str());
            removeOldDamagedCopies(path, n);
        } else {
            logf("settings: %s is %s, which no database can use, and cannot be moved aside (%s)",
                 odd.c_str(), what, std::strerror(errno));
        }
    }
}

std::int64_t databaseBytes(const std::string& path) {
    std::int64_t total = 0;
    for (const std::string& file : {path, path + "-wal"}) {
        struct stat st;
        // A missing file or a folder adds nothing; a link counts with the size of the file it
        // leads to.
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) total += st.st_size;
    }
    return total;
}

}  // namespace loom
