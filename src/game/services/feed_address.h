#pragma once
// A promotion feed's address fields (links and picture addresses) as the addresses they
// stand for. Feeds are written by XML tools, which wrap a value in whitespace and newlines,
// put it in CDATA, and write "&" as "&amp;"; the tag search hands the value over as written.
// What comes out still goes through the same checks as before (the opener's allow-list, the
// downloader's http and https only): decoding lets real addresses through, nothing more.

#include <string>
#include <string_view>

// CDATA sections are plain text, outside them the five XML entities (&amp; &lt; &gt; &quot;
// &apos;) stand for their characters (any other '&' stays as it is), and whitespace around
// the address (spaces, tabs, line ends) is not part of it.
std::string feedAddress(std::string_view value);
