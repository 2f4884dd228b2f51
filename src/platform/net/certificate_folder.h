#pragma once
// Where TLS looks for the certificate authorities it trusts, beyond libcurl's built-in
// bundle: a folder of PEM files named by subject hash ("<8 hex digits>.0"), as a device
// keeps them (Android: /system/etc/security/cacerts). Empty, the default, leaves libcurl's
// own trust alone. Set once at start-up by the host; it applies to every transfer of the
// HTTP client and the downloader started afterwards. Any thread.

#include <string>

namespace loom {

void setCertificateFolder(std::string folder);
std::string certificateFolder();

}  // namespace loom
