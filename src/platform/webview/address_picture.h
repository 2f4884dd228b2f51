#pragma once
// The page the desktop's web view shows in place of the real one, which it cannot render: a
// header with the page's title (read from its address), the address itself in an address
// bar, a few soft lines standing for the text, and a button saying that a tap opens the
// page in the browser (which is what a tap on the view does).

#include <string>
#include <string_view>

#include "platform/base/image.h"

namespace loom {

// The title an address reads as: its last part without the file ending, words split at
// '-' and '_' and capitalised ("https://x.com/privacy-policy.html" reads "Privacy Policy");
// the host name when the path is empty.
std::string pageTitle(std::string_view url);

// The stand-in page, WIDTH x HEIGHT pixels (one design unit a pixel); null when either is
// not positive or the address is empty. An address too long for the bar ends in "...".
ImageRef makeStandInPage(std::string_view url, int width, int height);

}  // namespace loom
