// The sample feed server in tools/ must keep serving feeds that fill both panels.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "game/services/promotion_picture_check.h"
#include "promotion_test_rig.h"

// Starts the sample feed server as a Python child process, learns its address from the first line
// it prints, and lets a real Promotion fetch both feeds from it. SampleFeedServer owns the child:
// its constructor blocks until that line arrives and its destructor stops the process, so it has
// to outlive the Promotion. The test then checks the links, names and thirteen pictures left in
// the store and the folder.
extern char** environ;

namespace {

// Runs tools/feed_server/feed_server.py on a port of the system's choosing, bounded in
// time and requests, and stops it when the test ends.
class SampleFeedServer {
  public:
    SampleFeedServer() {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string script = std::string(TUFT_SOURCE_DIR) + "/tools/feed_server/feed_server.py";
        const char* argv[] = {"python3", script.c_str(),   "--port", "0",    "--seconds",
                              "60",      "--max-requests", "100",    nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, const_cast<char**>(argv), environ) !=
            0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // First line: "feed server: http://127.0.0.1:PORT"
        FILE* in = ::fdopen(out[0], "r");
        char line[256] = {0};
        // Blocks until the child prints a line. The write end is already closed on this side, so a
        // child that exits early or never started gives end of file and base_ stays empty.
        if (in && std::fgets(line, sizeof line, in)) {
            std::string text(line);
            auto at = text.find("http://");
            if (at != std::string::npos)
                base_ = text.substr(at, text.find_last_not_of("\r\n") + 1 - at);
        }
        if (in) std::fclose(in);
    }
    ~SampleFeedServer() {
        // After a failed start pid_ is -1, and kill(-1) would signal every process this user may
        // signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& baseUrl() const { return base_; }

  private:
    pid_t pid_ = -1;
    std::string base_;
};

TEST(PromotionSampleFeed, FillsBothPanelsKeysAndPictures) {
    SampleFeedServer sample;
    ASSERT_FALSE(sample.baseUrl().empty()) << "the sample feed server did not start";
    loom::SettingsStore store;
    loom::GameThreadQueue gameThread;
    loom::HttpClient http{gameThread};
    net_test::TempFolder folder;
    net_test::TraceRecorder trace;
    // Declared last so that it is destroyed first, before the store, client and queue it is given
    // pointers to.
    Promotion promotion({&store, &http, &gameThread, folder.path(), sample.baseUrl()});

    promotion.callforMoreApps();
    promotion.callForLinks();
    ASSERT_TRUE(net_test::pumpUntil(gameThread, [&] {
        return store.getBool("downloadBigBanner") && store.getBool("downloadmoreapps");
    }));
    EXPECT_FALSE(store.getString("gameName0").empty());
    EXPECT_FALSE(store.getString("BiggBannerlinkget0").empty());
    std::vector<std::string> names = {"gameName0.png", "gameName1.png"};
    for (int i = 0; i < 11; ++i) {
        names.push_back("moregameName" + std::to_string(i) + ".png");
        EXPECT_FALSE(store.getString("moregamelinkget" + std::to_string(i)).empty()) << i;
    }
    for (const auto& name : names) {
        std::string reason;
        EXPECT_TRUE(promotionPictureIsUsable(folder.file(name), reason)) << name << ": " << reason;
    }
}

}  // namespace
