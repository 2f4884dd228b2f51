/*
 * Checks a scene file by asking the game's own loaders for it twice: the scene data answers for
 * animation names, the node tree for node paths. Both requests use one set of sources, which finds
 * names in a list of folders and gives a tiny blank image for each picture that exists. A failed
 * load ends the check early, with every expected name counted as missing. checkSceneFile joins the
 * two lists into one and drops the load error, so a caller that must tell a bad file from missing
 * names needs checkScene.
 */
#include "asset_check.h"

#include <filesystem>
#include <memory>

#include "platform/scenefile/scene_cache.h"
#include "platform/scenefile/scene_loader.h"

namespace assetcheck {
namespace {

// Names resolve in the file's folder first, then in the given folders. Pictures are only
// checked for existence: their pixels do not matter to the checker.
loom::DataSources sourcesFor(const std::string& path, const CheckOptions& options) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "a.csb" has an empty parent path, which stands for the current folder.
    folders.push_back(parent.empty() ? "." : parent.string());
    for (const auto& f : options.searchFolders) folders.push_back(f);
    loom::DataSources s;
    // folders is captured by copy because the resolver outlives this function. The first folder
    // that has the file wins, so the order of the search folders matters.
    s.resolve = [folders](const std::string& name) -> std::string {
        if (name.empty()) return {};
        std::error_code ec;
        // An absolute name skips the folders. The error_code form keeps a file system error from
        // throwing; it just counts as not found.
        if (fs::path(name).is_absolute()) return fs::is_regular_file(name, ec) ? name : "";
        for (const auto& folder : folders) {
            fs::path p = fs::path(folder) / name;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
        return {};
    };
    s.loadPicture = [](const std::string& full) -> loom::ImageRef {
        std::error_code ec;
        if (full.empty() || !fs::is_regular_file(full, ec)) return nullptr;
        auto img = std::make_shared<loom::Image>();
        // One pixel of four bytes, so that the size and the data agree.
        img->width = img->height = 1;
        img->pixels.assign(4, 0);
        img->path = full;
        return img;
    };
    return s;
}

}  // namespace

std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> out;
    size_t pos = 0;
    // For "a,,b" the commas are at 1 and 2: "a" is kept, the empty piece at 2 is skipped, and the
    // end of the text closes "b". An empty list gives no items.
    while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        if (comma == std::string::npos) comma = list.size();
        if (comma > pos) out.push_back(list.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return out;
}

CheckResult checkScene(const std::string& path, const std::vector<std::string>& expectedNodes,
                       const std::vector<std::string>& expectedAnimations,
                       const CheckOptions& options) {
    CheckResult r;
    // The checked file is named by its full path; everything inside it by the game's names.
    loom::DataSources sources = sourcesFor(path, options);
    // The first resolver is copied before it is replaced, as the new one calls it. Without the
    // exact match, "data/a.csb" would be looked up as "data/data/a.csb". The path is passed on
    // unchecked, leaving the loader to deal with a file that is not there.
    auto resolveInside = sources.resolve;
    sources.resolve = [path, resolveInside](const std::string& name) {
        return name == path ? path : resolveInside(name);
    };
    auto data = loom::scenefile::loadSceneData(path, sources, r.error);
    if (!data) {
        r.missingNodes = expectedNodes;
        r.missingAnimations = expectedAnimations;
        return r;
    }
    r.loaded = true;
    auto root = loom::loadSceneTree(path, sources);
    // The order of the request is kept, and a name asked for twice is reported twice.
    for (const auto& n : expectedNodes) {
        if (!root->findPath(n)) r.missingNodes.push_back(n);
    }
    for (const auto& a : expectedAnimations) {
        if (!data->timeline.find(a)) r.missingAnimations.push_back(a);
    }
    return r;
}

std::vector<std::string> checkSceneFile(const std::string& path,
                                        const std::vector<std::string>& expectedNodes,
                                        const std::vector<std::string>& expectedAnimations,
                                        const CheckOptions& options) {
    CheckResult r = checkScene(path, expectedNodes, expectedAnimations, options);
    std::vector<std::string> out = r.missingNodes;
    out.insert(out.end(), r.missingAnimations.begin(), r.missingAnimations.end());
    return out;
}

}  // namespace assetcheck
