/*
 * Runs a small HTTPS server on loopback with a certificate made afresh for each instance. The
 * constructor writes that certificate into the given folder, opens a port chosen by the system and
 * starts a thread that serves one connection at a time. A client can complete the handshake only
 * if it trusts that folder, and then gets the same short answer whatever it asks for.
 */
#include "tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace net_test {
namespace {

// A self-signed certificate for 127.0.0.1, valid from an hour ago for a day.
X509* makeCertificate(EVP_PKEY* key) {
    X509* cert = X509_new();
    // Version numbers count from zero here, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("tuftalon test"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The clients connect to a bare IP address, so the certificate has to name it as an IP entry.
    X509_EXTENSION* san =
        X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
    X509_add_ext(cert, san, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(san);
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(cert, key, EVP_sha256());
    return cert;
}

bool writeHashed(X509* cert, const std::string& folder) {
    char name[16];
    // OpenSSL finds a certificate in a folder by its subject hash: eight hex digits, then ".0" for
    // the first with that hash.
    std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(cert));
    FILE* f = std::fopen((folder + "/" + name).c_str(), "w");
    if (!f) return false;
    bool ok = PEM_write_X509(f, cert) == 1;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& certificateFolder) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = key ? makeCertificate(key) : nullptr;
    if (cert && writeHashed(cert, certificateFolder)) {
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate(ctx_, cert) != 1 || SSL_CTX_use_PrivateKey(ctx_, key) != 1) {
            SSL_CTX_free(ctx_);
            ctx_ = nullptr;
        }
    }
    // The context holds its own references to the certificate and key, so ours can go.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ctx_) return;

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

TlsTestServer::~TlsTestServer() {
    if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);  // wakes accept()
    // The thread uses both the socket and the context, so it must end before either is released.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    SSL_CTX_free(ctx_);
}

std::string TlsTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsTestServer::serve() {
    for (;;) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        // A client that stalls must not hang the test's end.
        timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buf[1024];
            int n = 0;
            // Reads up to the blank line that ends the request headers, or until the client
            // closes, fails or times out.
            while (request.find("\r\n\r\n") == std::string::npos &&
                   (n = SSL_read(ssl, buf, sizeof buf)) > 0)
                request.append(buf, static_cast<std::size_t>(n));
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\ntrusted";
            SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        // A refused handshake leaves entries in this thread's error queue, which could confuse the
        // next connection's calls.
        ERR_clear_error();
        ::close(fd);
    }
}

}  // namespace net_test
