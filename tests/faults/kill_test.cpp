// The game killed with SIGKILL at random but seeded moments of a whole play (launch, the
// menus, the cat's salon, photos) and started again. Every settings write the trace reported
// before the kill is in the database, the keys that outlive a start keep their values over
// the restart, the photo is the old picture or a new whole one, and the database opens
// without being moved aside. TUFT_KILL_SEED picks other moments.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "fault_fixture.h"
#include "game_process.h"

namespace faults {
namespace {

const char* const kPhoto = "GalleryImageName.png";

// What the earlier run left, and what the play writes.
struct Kept {
    const char* key;
    std::string before;
    std::string written;  // the value the play's trace shows
};

const std::vector<Kept> kKept = {
    {"cookiesShow", "bool:0", R"("value":true)"},
    {"ModeSelection", "bool:0", R"("value":true)"},
    {"StyleNo", "int:2", R"("value":7)"},
    {"HairColour", "int:3", R"("value":6)"},
};

std::string written(const std::string& stored) {
    if (stored == "bool:1") return R"("value":true)";
    if (stored.rfind("int:", 0) == 0) return R"("value":)" + stored.substr(4);
    return stored;
}

void prepareEarlierRun(const TempFolder& folder, const std::string& oldPhoto) {
    std::filesystem::create_directories(folder / "data");
    seedSettings(folder / "data/settings.db", {{{"cookiesShow", false}, {"ModeSelection", false}},
                                               {{"StyleNo", 2}, {"HairColour", 3}},
                                               {}});
    writeFile(folder / "data/" + kPhoto, oldPhoto);
}

std::string play() {
    return scripts::toCatSalonByChallenge() + scripts::catVisit(2);
}

struct Moment {
    int line;
    int delayMicros;
};

// Half the moments anywhere in the play, half while a photo is encoded and written (its
// file is open for about a millisecond of that, so only some kills cut it; the clean-up of
// such a cut is tested directly in abandoned_temporaries_test.cpp).
std::vector<Moment> killMoments(const GameResult& whole, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> photoLines;
    for (std::size_t i = 0; i < whole.trace.size(); ++i)
        if (whole.trace[i].find(R"("ev":"capture")") != std::string::npos)
            photoLines.push_back(static_cast<int>(i));
    std::vector<Moment> out;
    const int lines = static_cast<int>(whole.trace.size());
    for (int k = 0; k < 3; ++k)
        out.push_back({std::uniform_int_distribution<int>(1, lines - 1)(random),
                       std::uniform_int_distribution<int>(0, 3000)(random)});
    for (int k = 0; k < 3 && !photoLines.empty(); ++k) {
        int at = photoLines[static_cast<std::size_t>(k) % photoLines.size()];
        out.push_back({std::max(1, at - std::uniform_int_distribution<int>(1, 4)(random)),
                       std::uniform_int_distribution<int>(0, 50000)(random)});
    }
    return out;
}

TEST(KilledAtRandom, NothingStoredIsLostAndThePhotoIsAlwaysWhole) {
    unsigned seed = 1;
    if (const char* s = std::getenv("TUFT_KILL_SEED"))
        seed = unsigned(std::strtoul(s, nullptr, 10));
    const std::string oldPhoto = pngOf(16, 16, 250, 200, 0);

    // The play once to its end, to know its length and where the photos are.
    TempFolder whole;
    prepareEarlierRun(whole, oldPhoto);
    GameResult reference = runGame(gameRun(whole.path(), play()));
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_TRUE(reference.reached("GamePlaySceneCatSpa"));
    ASSERT_GE(reference.tracedCount(R"("ev":"capture","ok":true)"), 1) << "no photo taken";

    int photosReplaced = 0, cutMidPhoto = 0;
    for (const Moment& m : killMoments(reference, seed)) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", killed at trace line " +
                     std::to_string(m.line) + " + " + std::to_string(m.delayMicros) + " us");
        TempFolder folder;
        prepareEarlierRun(folder, oldPhoto);
        GameRun run = gameRun(folder.path(), play());
        run.killAfterLines = m.line;
        run.killDelayMicros = m.delayMicros;
        GameResult killed = runGame(run);
        ASSERT_FALSE(killed.hung);
        const std::string db = folder / "data/settings.db";

        // Straight after the kill, before anything repairs the files.
        std::string why;
        EXPECT_TRUE(databaseIsWhole(db, &why)) << why;
        for (const Kept& k : kKept) {
            std::string stored = storedSetting(db, k.key).value_or("<none>");
            bool reported = killed.lastWrite(k.key).find(k.written) != std::string::npos;
            if (reported)
                EXPECT_EQ(written(stored), k.written) << k.key << ": a reported write was lost";
            else
                EXPECT_TRUE(stored == k.before || written(stored) == k.written)
                    << k.key << " holds " << stored;
        }
        int w = 0, h = 0;
        const std::string photo = folder / "data/" + kPhoto;
        if (fileBytes(photo) != oldPhoto) {
            EXPECT_TRUE(isWholePng(photo, &w, &h)) << "the photo is not a whole PNG";
            EXPECT_EQ(w, 960);
            EXPECT_EQ(h, 640);
            ++photosReplaced;
        }
        auto afterKill = storedSettings(db);

        // Started again: the database opens as it is and the kept keys keep their values.
        // A photo half written at the kill is cleared away by the next photo.
        const bool leftover =
            !filesStartingWith(folder / "data", std::string(kPhoto) + ".").empty();
        GameResult again = runGame(leftover ? gameRun(folder.path(), scripts::catVisit(1),
                                                      {"--start", "GamePlaySceneCatSpa"})
                                            : gameRun(folder.path(), "wait 1\n"));
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_FALSE(again.said("unusable") || again.said("damaged")) << again.err;
        EXPECT_TRUE(filesStartingWith(folder / "data", "settings.db.corrupt").empty());
        auto afterRestart = storedSettings(db);
        for (const Kept& k : kKept) EXPECT_EQ(afterRestart[k.key], afterKill[k.key]) << k.key;
        EXPECT_TRUE(fileBytes(photo) == oldPhoto || isWholePng(photo));
        EXPECT_TRUE(filesStartingWith(folder / "data", std::string(kPhoto) + ".").empty())
            << "a half-written photo was left in the writable folder";
    }
    RecordProperty("photosReplacedBeforeTheKill", photosReplaced);
    RecordProperty("killsWhileAPhotoWasWritten", cutMidPhoto);
}

}  // namespace
}  // namespace faults
