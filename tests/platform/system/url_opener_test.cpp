/*
 * Follows an address from the game's request to the system: the filter that accepts, rewrites or
 * refuses it, the opener that traces and launches it, and the process start that hands it on as an
 * argument. The opener test swaps in its own launcher, so nothing real opens, and takes it out
 * again before it ends. The spawn tests work on a scratch folder, where a small script writes down
 * what it received.
 */
#include "platform/system/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/system/spawn_detached.h"
#include "support/emulation.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::slurp;
using tuft_test::TraceCapture;

TEST(OpenableAddress, WebAndStoreAddressesOnly) {
    struct Case {
        const char* url;
        const char* opened;  // nullptr: refused
    } cases[] = {
        {"https://www.example.com/privacy-policy.html",
         "https://www.example.com/privacy-policy.html"},
        {"http://127.0.0.1:8080/x?y=1#z", "http://127.0.0.1:8080/x?y=1#z"},
        {"HTTPS://Example.com", "HTTPS://Example.com"},
        {"market://details?id=com.zumelo.tuftalon",
         "https://play.google.com/store/apps/details?id=com.zumelo.tuftalon"},
        {"market://details?id=com.maker.app_2&referrer=feed",
         "https://play.google.com/store/apps/details?id=com.maker.app_2&referrer=feed"},
        {"market://details?id=", nullptr},
        {"market://details?id=tuftalon", nullptr},        // one part only
        {"market://details?id=com.2maker.app", nullptr},  // a part starting with a digit
        {"market://details?id=com..app", nullptr},
        {"market://details?id=com.x/../../y", nullptr},
        {"market://search?q=pets", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"intent://scan/#Intent;end", nullptr},
        {"ftp://example.com/x", nullptr},
        {"https://", nullptr},
        {"https://user@/path", nullptr},
        {"https://example.com/a b", nullptr},
        {"https://example.com/\"quoted\"", nullptr},
        {"https://example.com/\nsecond line", nullptr},
        {"https://example.com/caf\xc3\xa9", nullptr},
        {"www.example.com", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier refusal cannot pass for this one's.
        std::string why;
        auto got = loom::openableAddress(c.url, &why);
        if (c.opened) {
            // Must stop here on a refusal, because the next line dereferences the result.
            ASSERT_TRUE(got) << c.url << ": " << why;
            EXPECT_EQ(*got, c.opened);
        } else {
            EXPECT_FALSE(got) << c.url << " -> " << got.value_or("");
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

TEST(OpenUrl, TracesWhatTheSystemIsAskedAndLogsRefusals) {
    std::vector<std::string> launched;
    bool launcherWorks = true;
    // The launcher notes the address even when it reports failure. It holds references to the two
    // locals above, so it must be removed before they go out of scope.
    loom::setUrlLauncher([&](const std::string& a) {
        launched.push_back(a);
        return launcherWorks;
    });
    TraceCapture trace;
    EXPECT_TRUE(loom::openUrl("market://details?id=com.zumelo.tuftalon"));
    EXPECT_FALSE(loom::openUrl("file:///etc/passwd"));
    launcherWorks = false;
    EXPECT_FALSE(loom::openUrl("https://example.com/"));
    loom::setUrlLauncher(nullptr);

    // Three calls give two launches: the file address was refused before the launcher, while the
    // last one reached it and failed. The store address arrives in its rewritten form.
    EXPECT_EQ(launched, (std::vector<std::string>{
                            "https://play.google.com/store/apps/details?id=com.zumelo.tuftalon",
                            "https://example.com/"}));
    // The trace names the address as the game gave it; refused ones are not in it.
    EXPECT_EQ(trace.count({"\"ev\":\"open-url\""}), 2) << trace.dump();
    EXPECT_TRUE(trace.has({R"("ev":"open-url","url":"market://details?id=com.zumelo.tuftalon")"}));
    // The quotes round the scheme are matched with a backslash before each, as they stand inside a
    // quoted trace text.
    EXPECT_TRUE(trace.has({"address refused", "file:///etc/passwd", "scheme \\\"file\\\""}))
        << trace.dump();
    EXPECT_TRUE(trace.has({"could not open https://example.com/"}));
}

// The address reaches the opener as one argument, untouched: nothing in it runs.
TEST(SpawnProgram, ArgumentsAreNeverInterpretedByAShell) {
    ScratchFolder dir;
    std::string script =
        dir.put("opener.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.out\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // A shell would run the touch command and create the file; $IFS takes the place of a space,
    // which the address filter refuses.
    const std::string address =
        "https://example.com/?q=$(touch$IFS" + dir.path() + "/pwned);x='a'&y=$HOME";
    ASSERT_TRUE(loom::openableAddress(address)) << "such an address is legal and must be safe";
    pid_t pid = loom::spawnProgram(script, {address});
    ASSERT_GT(pid, 0);
    int status = 0;
    // The script must have finished before its output is read, and waiting also reaps the child.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The leading 1 is the argument count: a shell would have cut the address at the semicolon and
    // filled in $HOME.
    EXPECT_EQ(slurp(script + ".out"), "1|" + address);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// A program that is not there is reported as not started, so the game can log it.
TEST(SpawnProgram, AMissingProgramIsNotReportedAsStarted) {
    if (const std::string note = tuft_test::emulationNote(); !note.empty()) {
        // qemu-user gives posix_spawn's child a copy of the memory instead of sharing it, so
        // the failed exec's error never reaches the parent and any program counts as started.
        GTEST_SKIP() << note << ", whose posix_spawn reports a missing program as started";
    }
    ScratchFolder dir;
    EXPECT_EQ(loom::spawnProgram(dir / "no-such-program", {}), -1);
}

}  // namespace
