// A certificate folder set for the platform is trusted by the HTTP client and the
// downloader alike, and unsetting it gives back libcurl's own trust.

#include "platform/net/certificate_folder.h"

#include <gtest/gtest.h>

#include <optional>

#include "net_test_support.h"
#include "platform/base/log.h"
#include "platform/net/downloader.h"
#include "platform/net/http_client.h"
#include "tls_test_server.h"

namespace {

using net_test::pumpUntil;
using net_test::TempFolder;
using net_test::TlsTestServer;

// The folder is process-wide: leave it as found. The refused requests' log lines are
// expected, so they stay out of the test output.
struct FolderGuard {
    FolderGuard() { loom::setLogEcho(false); }
    ~FolderGuard() {
        loom::setCertificateFolder("");
        loom::setLogEcho(true);
    }
};

// Returns -1 when no completion came at all, which keeps a hang apart from the status 0 that the
// client gives for a refused connection.
int fetchStatus(loom::GameThreadQueue& gameThread, loom::HttpClient& client,
                const std::string& url) {
    std::optional<loom::HttpResponse> got;
    client.get({url, "", 1024}, [&got](const loom::HttpResponse& r) { got = r; });
    EXPECT_TRUE(pumpUntil(gameThread, [&] { return got.has_value(); })) << url;
    return got ? got->status : -1;
}

TEST(CertificateFolder, HttpClientTrustsTheFolderOnlyWhileItIsSet) {
    // Declared first so that it is destroyed last, once the client and the server are gone.
    FolderGuard guard;
    TempFolder cas;
    TlsTestServer server(cas.path());
    ASSERT_TRUE(server.ok());
    loom::GameThreadQueue gameThread;
    loom::HttpClient client{gameThread};
    client.setTimeout(10);

    EXPECT_EQ(fetchStatus(gameThread, client, server.url("/feed")), 0)
        << "unknown issuer must be refused";
    loom::setCertificateFolder(cas.path());
    EXPECT_EQ(loom::certificateFolder(), cas.path());
    // The same client is used for all three requests, so a change of folder must reach a client
    // that already exists. The server closes each connection after its answer, so every request
    // makes its own handshake and meets the current setting.
    EXPECT_EQ(fetchStatus(gameThread, client, server.url("/feed")), 200);
    loom::setCertificateFolder("");
    EXPECT_EQ(fetchStatus(gameThread, client, server.url("/feed")), 0);
}

TEST(CertificateFolder, DownloaderUsesTheFolder) {
    FolderGuard guard;
    // The server's certificate goes into one folder and the download into the other, so neither
    // ends up among the other's files.
    TempFolder cas, files;
    TlsTestServer server(cas.path());
    ASSERT_TRUE(server.ok());
    loom::setCertificateFolder(cas.path());
    loom::DownloaderOptions options;
    options.folder = files.path();
    loom::GameThreadQueue gameThread;
    loom::Downloader downloader(gameThread, options);
    downloader.setTimeout(10);
    std::optional<bool> ok;
    // This runs for the single file too, with its address. Only the report with an empty address
    // stands for the whole batch, so only that one ends the wait.
    downloader.setSuccessCallback(
        [&ok](const std::string& url, const std::string&, const std::string&) {
            if (url.empty()) ok = true;
        });
    downloader.setErrorCallback([&ok](const loom::DownloadError&) { ok = false; });

    downloader.startBatch({{server.url("/pic.png"), "gameName0.png", ""}}, "batch");
    ASSERT_TRUE(pumpUntil(gameThread, [&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    // This is the fixed seven-byte body that the TLS test server sends.
    EXPECT_EQ(net_test::readFile(files.file("gameName0.png")), "trusted");
}

}  // namespace
