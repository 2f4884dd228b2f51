/*
 * Sends GET requests to a local server and checks what the client reports for answers, failures
 * and shutdown. A worker does the transfer and queues the completion, which runs only when the
 * test pumps the game thread's queue. Any HTTP answer keeps its own status, even an error such as
 * 500, while a request that yields no usable answer gives status 0, an empty body and an error
 * text. The count of transfers in flight follows each request until its completion has run or the
 * client is destroyed.
 */
#include "platform/net/http_client.h"
#include "platform/net/net_activity.h"

#include <gtest/gtest.h>

#include <optional>

#include "net_test_support.h"
#include "support/http_server.h"

namespace {

using net_test::pumpUntil;
using tuft_test::TestHttpServer;

constexpr std::size_t kCap = 1024 * 1024;

struct Got {
    std::optional<loom::HttpResponse> response;
};

// Sends one GET and waits for its completion on the game thread.
loom::HttpResponse fetch(loom::GameThreadQueue& gameThread, loom::HttpClient& client,
                         const std::string& url, std::size_t cap = kCap) {
    Got got;
    client.get({url, "Get Response", cap},
               [&got](const loom::HttpResponse& r) { got.response = r; });
    EXPECT_TRUE(pumpUntil(gameThread, [&] { return got.response.has_value(); })) << url;
    // If the wait timed out, a default response is returned, so the caller's checks fail normally
    // instead of reading an empty optional.
    return got.response.value_or(loom::HttpResponse{});
}

TEST(HttpClient, AnswersArriveWithStatusBodyAndTag) {
    TestHttpServer server;
    server.serve("/ok.xml", 200, "<name>A</name>");
    server.serve("/broken", 500, "oops");
    server.redirect("/moved", 302, server.url("/ok.xml"));
    // The 300 bytes arrive in three parts, so the body must be put together from several reads.
    server.drip("/slow", std::string(300, 'd'), 100, std::chrono::milliseconds(20));
    loom::GameThreadQueue gameThread;
    loom::HttpClient client{gameThread};
    net_test::TraceRecorder trace;

    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    // The redirect is followed, so "/moved" ends with the status and body of "/ok.xml".
    for (const Case& c :
         {Case{"/ok.xml", 200, "<name>A</name>"}, Case{"/broken", 500, "oops"},
          Case{"/nothing-here", 404, "not found"}, Case{"/moved", 200, "<name>A</name>"},
          Case{"/slow", 200, std::string(300, 'd')}}) {
        loom::HttpResponse r = fetch(gameThread, client, server.url(c.path));
        EXPECT_EQ(r.status, c.status) << c.path << ": " << r.error;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.tag, "Get Response");
        // After a redirect this is still the address that was asked for, not the one that
        // answered.
        EXPECT_EQ(r.url, server.url(c.path));
    }
    auto events = trace.withEvent("http");
    // One trace line per request: the redirect's two hops count as one.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_NE(events[0].find("\"url\":\"" + server.url("/ok.xml") + "\",\"status\":200"),
              std::string::npos)
        << events[0];
}

TEST(HttpClient, NoAnswerGivesStatusZero) {
    TestHttpServer server;
    server.stall("/stall");
    server.reset("/reset");
    server.huge("/huge", 20 * 1024 * 1024);
    server.huge("/huge-unannounced", 20 * 1024 * 1024, false);
    server.redirect("/to-file", 302, "file:///etc/passwd");
    server.redirect("/to-ftp", 301, "ftp://127.0.0.1/x");
    // This address redirects to itself, so following it can never reach an answer.
    server.redirect("/loop", 302, server.url("/loop"));
    loom::GameThreadQueue gameThread;
    loom::HttpClient client{gameThread};
    client.setTimeout(0.5);  // the stall never answers; this is what ends it
    net_test::TraceRecorder trace;

    // The list mixes servers that misbehave, redirects to other schemes or to themselves, a port
    // where nothing listens, and addresses that are unusable from the start. A redirect must not
    // open a scheme that is refused when asked for directly.
    const std::vector<std::string> urls = {
        server.url("/stall"),   server.url("/reset"),
        server.url("/huge"),    server.url("/huge-unannounced"),
        server.url("/to-file"), server.url("/to-ftp"),
        server.url("/loop"),    TestHttpServer::refusedUrl("/feed.xml"),
        "file:///etc/passwd",   "ftp://127.0.0.1/x",
        "not an address"};
    for (const auto& url : urls) {
        loom::HttpResponse r = fetch(gameThread, client, url);
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
    // Requests refused for their address are traced too, so the number of lines equals the number
    // of addresses.
    EXPECT_EQ(trace.withEvent("http").size(), urls.size());
    for (const auto& line : trace.withEvent("http"))
        EXPECT_NE(line.find("\"status\":0"), std::string::npos) << line;
}

// The cap is inclusive: 4096 bytes pass a cap of 4096, and 4097 do not. The larger body does not
// announce its length, so the excess shows only while the bytes are being counted.
TEST(HttpClient, BodyExactlyAtTheCapIsAccepted) {
    TestHttpServer server;
    server.huge("/at", 4096);
    server.huge("/over", 4097, false);
    loom::GameThreadQueue gameThread;
    loom::HttpClient client{gameThread};
    EXPECT_EQ(fetch(gameThread, client, server.url("/at"), 4096).status, 200);
    EXPECT_EQ(fetch(gameThread, client, server.url("/over"), 4096).status, 0);
}

TEST(HttpClient, CompletionWaitsForTheGameThread) {
    TestHttpServer server;
    server.serve("/ok", 200, "x");
    loom::GameThreadQueue gameThread;
    loom::HttpClient client{gameThread};
    bool called = false;
    client.get({server.url("/ok"), "t"}, [&](const loom::HttpResponse&) { called = true; });
    // The worker has finished once something is queued; nothing may have run yet, and the
    // answer still counts as on its way.
    ASSERT_TRUE(net_test::waitUntilQueued(gameThread));
    EXPECT_FALSE(called);
    EXPECT_EQ(loom::netTransfersInFlight(), 1);
    gameThread.runPending();
    EXPECT_TRUE(called);
    EXPECT_EQ(loom::netTransfersInFlight(), 0);
}

TEST(HttpClient, NoCompletionAfterTheClientIsGone) {
    TestHttpServer server;
    server.serve("/ok", 200, "x");
    server.stall("/stall");
    bool called = false;
    // The queue outlives the client, so a completion that was already queued can still be run
    // after the client is gone.
    loom::GameThreadQueue gameThread;
    {
        loom::HttpClient client{gameThread};
        client.get({server.url("/ok"), "t"}, [&](const loom::HttpResponse&) { called = true; });
        client.get({server.url("/stall"), "t"}, [&](const loom::HttpResponse&) { called = true; });
        ASSERT_TRUE(net_test::waitUntilQueued(gameThread));
        // One answer is waiting in the queue and the other request is stalled, and both still
        // count.
        EXPECT_EQ(loom::netTransfersInFlight(), 2);
        // Leaving the scope joins the worker although one request is still stalled.
    }
    gameThread.runPending();
    EXPECT_FALSE(called);
    // Neither completion was delivered, yet both transfers must be taken off the count, or it
    // would stay wrong for the rest of the process.
    EXPECT_EQ(loom::netTransfersInFlight(), 0);
}

}  // namespace
