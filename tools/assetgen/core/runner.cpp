/*
 * Rebuilds the groups whose inputs changed and skips the rest. Each group's sources are hashed
 * into a key, and a stamp holds that key with the list of files the last successful run wrote; a
 * group is skipped when both still hold. Workers take group indices from one atomic counter and
 * add to a shared report under a mutex. The calling thread works alongside them and joins them
 * before it sorts the report.
 */
#include "core/runner.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace assetgen {
namespace {

// Bump when the stamp layout or something all groups depend on outside their sources changes.
constexpr const char* kStampVersion = "assetgen-stamp-2";

// The running hash comes in and goes out, so calls can be chained over several pieces of data. The
// multiplication wraps at 64 bits, which is well defined for unsigned types.
uint64_t fnv1a(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// The extra zero byte marks where a string ends. Without it "ab" then "c" would hash the same as
// "a" then "bc".
uint64_t fnv1a(uint64_t hash, const std::string& text) {
    hash = fnv1a(hash, text.data(), text.size());
    return fnv1a(hash, "\0", 1);
}

// ok reports only whether the file could be opened, so the caller can tell an empty file from a
// missing one.
std::string readFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Stamp {
    std::string key;
    std::vector<std::string> files;
};

// The first line must be "key " and the hash; each later non-empty line is one path relative to
// the output root. On false the stamp is left as it was passed in.
bool readStamp(const std::filesystem::path& path, Stamp& stamp) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    if (!std::getline(in, line) || line.rfind("key ", 0) != 0) return false;
    stamp.key = line.substr(4);
    while (std::getline(in, line))
        if (!line.empty()) stamp.files.push_back(line);
    return true;
}

// Files are checked for existence, not content. A stamp that lists no files depends on the key
// alone.
bool upToDate(const Stamp& stamp, const std::string& key, const std::filesystem::path& out) {
    if (stamp.key != key) return false;
    for (const auto& f : stamp.files)
        if (!std::filesystem::exists(out / f)) return false;
    return true;
}

// Matches prefixes: "hair" selects both "hair" and "hair_long". An empty string in the list
// selects every group.
bool selected(const Group& g, const std::vector<std::string>& only) {
    if (only.empty()) return true;
    return std::any_of(only.begin(), only.end(),
                       [&](const std::string& o) { return g.name.rfind(o, 0) == 0; });
}

}  // namespace

std::string groupKey(const Group& group, const std::filesystem::path& src) {
    uint64_t h = 14695981039346656037ull;
    h = fnv1a(h, kStampVersion);
    h = fnv1a(h, group.name);
    for (const auto& s : group.sources) {
        // "dir/" stands for every file in that folder, in name order.
        std::vector<std::string> files;
        if (!s.empty() && s.back() == '/') {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(src / s, ec))
                if (e.is_regular_file()) files.push_back(s + e.path().filename().string());
            // Directory iteration has no fixed order, so without the sort the same files could
            // give different keys.
            std::sort(files.begin(), files.end());
            // A folder that is empty or can't be listed still adds its own name to the hash, and
            // the key changes once files appear in it.
            if (files.empty()) files.push_back(s);
        } else {
            files.push_back(s);
        }
        for (const auto& f : files) {
            bool ok = false;
            std::string content = readFile(src / f, ok);
            h = fnv1a(h, f);
            h = fnv1a(h, ok ? content : std::string("<missing>"));
        }
    }
    // Sixteen hex digits, padded with zeros, plus the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

RunReport runGroups(const std::vector<Group>& groups, const RunOptions& options) {
    std::vector<const Group*> todo;
    for (const auto& g : groups)
        if (selected(g, options.only)) todo.push_back(&g);
    // Longest first, so that two cores end at about the same time.
    std::stable_sort(todo.begin(), todo.end(),
                     [](const Group* a, const Group* b) { return a->cost > b->cost; });

    const std::filesystem::path stampDir = options.out / ".stamps";
    std::filesystem::create_directories(stampDir);

    RunReport report;
    std::mutex reportMutex;
    std::atomic<size_t> next{0};

    auto work = [&] {
        // The atomic increment gives each index to exactly one worker, so groups need no further
        // locking among themselves.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Group& g = *todo[i];
            const std::filesystem::path stampPath = stampDir / (g.name + ".stamp");
            const std::string key = groupKey(g, options.src);
            Stamp old;
            const bool hadStamp = readStamp(stampPath, old);
            if (!options.force && hadStamp && upToDate(old, key, options.out)) {
                std::lock_guard lock(reportMutex);
                report.skipped.push_back(g.name);
                continue;
            }
            // The stamp goes before the group runs. If make() throws or the process stops halfway,
            // no stamp is left to vouch for partial output, and the next run makes the group
            // again.
            std::filesystem::remove(stampPath);
            Output out(options.out);
            try {
                g.make(out);
            } catch (const std::exception& e) {
                std::lock_guard lock(reportMutex);
                report.failed.push_back(g.name + ": " + e.what());
                continue;
            }
            std::vector<std::string> files = out.written();
            // Files the group made last time but not now would linger and mislead the checker.
            for (const auto& f : old.files)
                if (std::find(files.begin(), files.end(), f) == files.end())
                    std::filesystem::remove(options.out / f);
            std::ostringstream stamp;
            stamp << "key " << key << "\n";
            for (const auto& f : files) stamp << f << "\n";
            // Written after the stale files are gone. The temporary stream closes at the end of
            // this statement, before the group is reported as made.
            std::ofstream(stampPath) << stamp.str();
            std::lock_guard lock(reportMutex);
            report.made.push_back(g.name);
        }
    };

    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    int jobs = options.jobs > 0
                   ? options.jobs
                   : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Eight hardware threads and three groups give three jobs: two new threads and the calling
    // one.
    jobs = std::min<int>(jobs, static_cast<int>(std::max<size_t>(1, todo.size())));
    std::vector<std::thread> threads;
    for (int t = 1; t < jobs; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();

    // Threads finish in varying order; sorting makes the report repeatable.
    std::sort(report.made.begin(), report.made.end());
    std::sort(report.skipped.begin(), report.skipped.end());
    std::sort(report.failed.begin(), report.failed.end());
    return report;
}

}  // namespace assetgen
