#pragma once
// A Promotion of its own per test: an in-memory settings store, a private HTTP client, a
// temporary writable folder and a loopback feed server; plus small PNG pictures and feeds.

#include <png.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/services/promotion.h"
#include "platform/net/net_test_support.h"
#include "support/http_server.h"

namespace promotion_test {

// A valid PNG of one colour; different shades give different bytes.
inline std::string makePng(int width, int height, unsigned char shade) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), shade);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::string bigBannerFeed(const std::string& portrait, const std::string& landscape) {
    return "<?xml version=\"1.0\"?>\n<apps>\n"
           "  <app><name>Puppy Spa</name><portrait>" +
           portrait +
           "</portrait>"
           "<landscape orientation=\"wide\">" +
           landscape +
           "</landscape>"
           "<link>market://details?id=com.example.puppyspa</link><showAd>true</showAd></app>\n"
           "  <app><name>Kitty "
           "Cafe</name><link>market://details?id=com.example.kitty</link></app>\n"
           "</apps>\n";
}

inline std::string moreAppsFeed(const std::string& base, int entries) {
    std::string feed = "<moreapps>\n";
    for (int i = 0; i < entries; ++i) {
        std::string n = std::to_string(i);
        feed += "  <game id=\"" + n + "\"><name lang=\"en\">App " + n + "</name><image>" + base +
                "/more/" + n + ".png</image><link>market://details?id=com.example.app" + n +
                "</link><showAd>1</showAd></game>\n";
    }
    return feed + "</moreapps>\n";
}

struct Rig {
    tuft_test::TestHttpServer server;
    net_test::TempFolder folder;
    loom::SettingsStore store;  // in memory: never opened
    loom::GameThreadQueue gameThread;
    loom::HttpClient http{gameThread};
    net_test::TraceRecorder trace;
    std::unique_ptr<Promotion> promotion;  // last: goes first

    Rig() {
        http.setTimeout(1);
        promotion = std::make_unique<Promotion>(
            Promotion::Services{&store, &http, &gameThread, folder.path(), server.baseUrl()});
    }

    // Serves both feeds and their pictures: big-banner portrait and landscape, 11 tiles.
    void serveGoodFeeds() {
        server.serve("/mobileGameAd.xml", 200,
                     bigBannerFeed(server.url("/banner/p.png"), server.url("/banner/l.png")));
        server.serve("/banner/p.png", 200, makePng(4, 6, 10), "image/png");
        server.serve("/banner/l.png", 200, makePng(6, 4, 20), "image/png");
        server.serve("/mobileGameAd2.xml", 200, moreAppsFeed(server.baseUrl(), 11));
        for (int i = 0; i < 11; ++i)
            server.serve("/more/" + std::to_string(i) + ".png", 200,
                         makePng(3, 3, static_cast<unsigned char>(30 + i)), "image/png");
    }

    std::size_t events(const std::string& ev) const { return trace.withEvent(ev).size(); }
    // Runs the game thread until `count` feed requests and `downloads` picture downloads
    // have ended.
    bool settle(std::size_t count, std::size_t downloads = 0) {
        return net_test::pumpUntil(
            gameThread, [&] { return events("http") >= count && events("download") >= downloads; });
    }
    std::string file(const std::string& name) const {
        return net_test::readFile(folder.file(name));
    }
};

}  // namespace promotion_test
