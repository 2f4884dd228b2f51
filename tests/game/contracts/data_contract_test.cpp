// Every data file the build makes against what the game's code asks of it (the screens' own
// contracts), every picture, sound and particle file the code can name, and the checker
// itself failing on a file with one name renamed.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asset_check.h"
#include "platform/files/file_io.h"
#include "platform/files/file_locator.h"
#include "platform/image/packed_picture.h"
#include "platform/image/png_decoder.h"
#include "shell/app_delegate.h"
#include "shell/data_contracts.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string assetsDir() {
    const char* env = std::getenv("TUFT_ASSETS");
    return env && *env ? env : TUFT_BINARY_DIR "/assets";
}

class DataContractCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        locator_.setAssetsRoot(assetsDir());
        appendGameSearchPaths(locator_);
        options_.searchFolders = locator_.searchFolders();
    }

    // The full path of NAME as the game finds it, or "".
    std::string locate(const std::string& name) const { return locator_.fullPath(name); }

    loom::FileLocator locator_;
    assetcheck::CheckOptions options_;
};

TEST_F(DataContractCheck, EveryDataFileHasWhatTheCodeAsksOfIt) {
    const DataContracts contracts = allDataContracts();
    ASSERT_FALSE(contracts.files.empty());
    for (const FileContract& c : contracts.files) {
        const std::string path = locate(c.file);
        if (path.empty()) {
            ADD_FAILURE() << c.file << ": no such data file";
            continue;
        }
        const assetcheck::CheckResult r =
            assetcheck::checkScene(path, c.nodes, c.animations, options_);
        EXPECT_TRUE(r.loaded) << c.file << ": " << r.error;
        if (!r.loaded) continue;
        for (const std::string& n : r.missingNodes)
            ADD_FAILURE() << c.file << ": missing node " << n;
        for (const std::string& a : r.missingAnimations)
            ADD_FAILURE() << c.file << ": missing animation " << a;
        for (const std::string& p : c.pictures)
            EXPECT_NE(locate(p), "") << c.file << ": missing picture " << p;
    }
}

TEST_F(DataContractCheck, EveryPictureSoundAndParticleFileTheCodeNamesExists) {
    const DataContracts contracts = allDataContracts();
    struct Kind {
        const char* what;
        const Names& names;
    };
    for (const Kind& k : {Kind{"picture", contracts.pictures}, Kind{"sound", contracts.sounds},
                          Kind{"particle file", contracts.particles}}) {
        EXPECT_FALSE(k.names.empty()) << k.what;
        for (const std::string& name : k.names)
            EXPECT_NE(locate(name), "") << "missing " << k.what << " " << name;
    }
}

// The build packs every PNG (tools/picturepack); the game reads a packed copy only when it was
// made from the PNG beside it, so one that is missing or stale would quietly cost the speed
// it is there for. The pictures the code names are also unpacked and compared pixel for pixel
// with their PNG.
TEST_F(DataContractCheck, EveryPictureHasAPackedCopyMadeFromItsPng) {
    std::set<std::string> named;
    const DataContracts contracts = allDataContracts();
    for (const std::string& p : contracts.pictures) named.insert(locate(p));
    for (const FileContract& c : contracts.files)
        for (const std::string& p : c.pictures) named.insert(locate(p));

    int pngs = 0, compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assetsDir())) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".png") continue;
        ++pngs;
        auto png = loom::readWholeFile(path, loom::kMaxPngFileBytes);
        auto packed = loom::readWholeFile(loom::packedPicturePath(path), 1u << 30);
        if (!png || !packed) {
            ADD_FAILURE() << path << ": no packed copy";
            continue;
        }
        std::string why;
        auto header = loom::readPackedHeader(packed->data(), packed->size(), why);
        if (!header || !loom::packedMatchesPng(*header, png->data(), png->size())) {
            ADD_FAILURE() << path << ": the packed copy was not made from this PNG " << why;
            continue;
        }
        if (!named.count(path)) continue;
        ++compared;
        std::vector<std::uint8_t> fromPng, fromCopy;
        int w = 0, h = 0, pw = 0, ph = 0;
        ASSERT_TRUE(loom::decodePngPixels(png->data(), png->size(), fromPng, w, h, why))
            << path << ": " << why;
        ASSERT_TRUE(loom::unpackPicture(packed->data(), packed->size(), png->data(), png->size(),
                                        fromCopy, pw, ph, why))
            << path << ": " << why;
        EXPECT_TRUE(pw == w && ph == h && fromCopy == fromPng)
            << path << ": the packed copy shows other pixels than its PNG";
    }
    EXPECT_GT(pngs, 100);
    EXPECT_GT(compared, 10);
}

// The checker is only worth something if it notices: a real file with one looked-up name
// renamed must be reported with exactly that name, and nothing else.
TEST_F(DataContractCheck, AFileWithOneNameRenamedIsReportedByThatName) {
    const std::string file = "levelUpMenu.csb";
    const DataContracts contracts = allDataContracts();
    const FileContract* contract = nullptr;
    for (const FileContract& c : contracts.files)
        if (c.file == file) contract = &c;
    ASSERT_NE(contract, nullptr);
    std::ifstream in(locate(file));
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();

    struct Case {
        std::string renamed;
        Names missingNodes;
        Names missingAnimations;
    };
    const Case cases[] = {
        {"replay", {"replay"}, {}},
        // A node below another: the whole path the code asks for is reported.
        {"Text", {"popup/Text"}, {}},
        {"TextAni", {}, {"TextAni"}},
    };
    std::string pattern = (fs::temp_directory_path() / "tuft_contract_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renamed);
        std::string json = original;
        const std::string from = "\"name\":\"" + c.renamed + "\"";
        const size_t at = json.find(from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(json.find(from, at + 1), std::string::npos) << "the name must be unique";
        json.replace(at, from.size(), "\"name\":\"" + c.renamed + "Renamed\"");
        const fs::path copy = dir / file;
        std::ofstream(copy) << json;

        const assetcheck::CheckResult r =
            assetcheck::checkScene(copy.string(), contract->nodes, contract->animations, options_);
        EXPECT_TRUE(r.loaded) << r.error;
        EXPECT_EQ(r.missingNodes, c.missingNodes);
        EXPECT_EQ(r.missingAnimations, c.missingAnimations);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
