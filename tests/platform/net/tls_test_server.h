#pragma once
// A tiny HTTPS server on 127.0.0.1 (port chosen by the OS) with a certificate made up for
// the test, signed by nobody the system trusts. Its certificate is written into a folder
// under its subject hash, which is what a trusted certificate folder looks like. Every
// request is answered 200 with the body "trusted".

#include <string>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace net_test {

class TlsTestServer {
  public:
    explicit TlsTestServer(const std::string& certificateFolder);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool ok() const { return ctx_ != nullptr && listenFd_ >= 0; }
    std::string url(const std::string& path) const;

  private:
    void serve();

    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace net_test
