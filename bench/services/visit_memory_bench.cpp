// Peak memory of a whole play against a promotion feed of huge pictures: eleven more-apps
// pictures and both big-banner pictures are 4096 x 4096 (some 150 KB each on the wire, 64 MiB
// each if decoded whole). The game binary plays, headless, from launch: the main menu, its
// more-apps panel with the downloaded pictures, the play-mode selection's big banner, then a
// whole cat visit by the challenge way, a photo included. The same play against a feed of
// small pictures, measured in the same run, is the reference.
//
// Each play runs in a process of its own, started from this program while it is still small
// (a child's peak counts what it held before exec), and reports its peak resident size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/png_fixtures.h"
#include "support/http_server.h"

namespace {

namespace fs = std::filesystem;

std::string moreAppsFeed(const std::string& base) {
    std::string feed = "<moreapps>\n";
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        feed += "<game><name>App " + n + "</name><image>" + base + "/more/" + n +
                ".png</image><link>market://details?id=com.example.app" + n +
                "</link><showAd>1</showAd></game>\n";
    }
    return feed + "</moreapps>\n";
}

std::string bigBannerFeed(const std::string& base) {
    return "<apps><app><name>Puppy Spa</name><portrait>" + base + "/p.png</portrait><landscape>" +
           base + "/l.png</landscape><link>market://details?id=com.example.puppy</link>" +
           "<showAd>1</showAd></app><app><name>Kitty Cafe</name></app></apps>\n";
}

// Launch to the main menu, its more-apps panel, the mode selection's banner, then the cat by
// the challenge way, all twelve steps and a photo.
std::string playScript() {
    std::string s =
        "wait 6\ntap 840 75\nwait 0.5\n"
        "tap mainMenu.csb:moreFun\nwait 4\n"
        "tap promotion/moreappPromotionland.csb:crossbtn\nwait 2.5\n"
        "tap mainMenu.csb:playBtn\nwait 10\n"
        "tap promotion/BigBannerland.csb:cross\nwait 2.7\n"
        "tap selection1.csb:btnback0\nwait 1\n"
        "tap selectionHairStyle.csb:nextbtn0\ntap selectionHairStyle.csb:btn6\nwait 1\n"
        "wait 3.5\n";
    const int moves[] = {241, 236, 236, 1002, 236, 1, 1, 1002, 241, 1};
    const double after[] = {2.6, 2.6, 2.6, 2.6, 7.1, 7.1, 6.1, 2.6, 2.6, 11.6};
    for (int tool = 0; tool < 10; ++tool)
        s += "carry SpaCat.csb:btn" + std::to_string(tool) + " SpaCat.csb:dummy " +
             std::to_string(moves[tool]) + "\nwait " + std::to_string(after[tool]) + "\n";
    s += "tap SpaCat.csb:btn10\nwait 1.1\n"
         "tap SpaCat.csb:Stylegrid/girdbtn0\ntap SpaCat.csb:Stylegrid/item8\nwait 3.4\n"
         "tap SpaCat.csb:Colourgrid/item3\nwait 3.4\n"
         "carry SpaCat.csb:btn11 SpaCat.csb:dummy 241\nwait 2.6\n"
         "wait 8.5\ntap promotion/BigBannerland.csb:cross\nwait 2.1\n"
         "tap camera\nwait 4\ntap snapShot.csb:frame/save\nwait 1\n"
         "tap snapShot.csb:frame/cross\nwait 4\nquit\n";
    return s;
}

struct Play {
    long peakKiB = 0;
    int status = -1;
    int downloaded = 0;  // pictures the trace shows downloaded whole
    int refused = 0;     // pictures a panel could not show
};

int countLines(const std::string& file, const std::vector<std::string>& pieces) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const auto& p : pieces) all = all && line.find(p) != std::string::npos;
        n += all;
    }
    return n;
}

Play play(const std::string& feedUrl, const std::string& folder) {
    const std::string script = folder + "/play.txt";
    std::ofstream(script) << playScript();
    const std::string binary = TUFT_BINARY_DIR "/tuftalon";
    const std::string data = folder + "/data", gallery = folder + "/gallery";
    const std::string trace = folder + "/trace.jsonl";
    fs::create_directories(data);
    fs::create_directories(gallery);
    std::vector<std::string> args = {
        binary,  "--headless", "--script", script,     "--data-dir", data, "--gallery-dir",
        gallery, "--feed-url", feedUrl,    "--no-ads", "--trace",    trace};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    return {usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            countLines(trace, {"\"ev\":\"download\"", "\"ok\":true"}),
            countLines(trace, {"keeps its own picture"})};
}

void BM_VisitPeakMemory(benchmark::State& state) {
    const bool huge = state.range(0) == 1;
    tuft_test::TestHttpServer server;
    const std::string picture =
        huge ? tuft_test::hugeRgbPng(4096, 4096) : tuft_test::hugeRgbPng(170, 170);
    server.serve("/mobileGameAd2.xml", 200, moreAppsFeed(server.baseUrl()), "text/xml");
    server.serve("/mobileGameAd.xml", 200, bigBannerFeed(server.baseUrl()), "text/xml");
    for (int i = 0; i < 11; ++i)
        server.serve("/more/" + std::to_string(i) + ".png", 200, picture, "image/png");
    server.serve("/p.png", 200, picture, "image/png");
    server.serve("/l.png", 200, picture, "image/png");

    std::string pattern = (fs::temp_directory_path() / "tuft-bench-visit-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    Play last;
    for (auto _ : state) {
        last = play(server.baseUrl(), folder);
        if (last.status != 0) {
            const std::string why =
                "the play did not end well (status " + std::to_string(last.status) + ")";
            state.SkipWithError(why.c_str());
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.counters["peak_MB"] = double(last.peakKiB) / 1024;
    state.counters["picture_KB"] = double(picture.size()) / 1024;
    state.counters["downloaded"] = last.downloaded;
    state.counters["not_shown"] = last.refused;
    state.SetLabel(huge ? "eleven 4096 x 4096 more-apps pictures and two banner ones"
                        : "the same feed with 170 x 170 pictures");
}
BENCHMARK(BM_VisitPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
