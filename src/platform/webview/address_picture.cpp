/*
 * Turns a web address into a picture of a simple page. The address is first trimmed to its host
 * and path, then to a last path part that reads as a title. The page is laid out from proportions
 * of the requested width and height, so it scales with the view. Everything is painted on one
 * StandInPicture from back to front, later shapes covering earlier ones, and the image is taken
 * from it at the end.
 */
#include "platform/webview/address_picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/webview/stand_in_art.h"

namespace loom {
namespace {

// The stand-in's colours: a light page in the game's lilac, ink that reads on it.
constexpr Color4 kPaper{1, 1, 1, 1};
constexpr Color4 kHeader{0.95f, 0.92f, 1, 1};
constexpr Color4 kTitle{0.45f, 0.29f, 0.78f, 1};
constexpr Color4 kBar{0.96f, 0.95f, 0.97f, 1};
constexpr Color4 kBarEdge{0.84f, 0.81f, 0.89f, 1};
constexpr Color4 kAddress{0.38f, 0.35f, 0.44f, 1};
constexpr Color4 kLines{0.91f, 0.89f, 0.94f, 1};
constexpr Color4 kButton{0.62f, 0.42f, 0.91f, 1};
constexpr Color4 kWhite{1, 1, 1, 1};
constexpr Color4 kShield{0.29f, 0.66f, 0.94f, 1};

std::string_view withoutScheme(std::string_view url) {
    const size_t scheme = url.find("://");
    // The result is a view into the caller's text, so that text must outlive it. An address with
    // no "://" passes through whole.
    return scheme == std::string_view::npos ? url : url.substr(scheme + 3);
}

// The address shortened to N characters, ending in "..." when cut.
std::string fitted(std::string_view text, size_t n) {
    if (text.size() <= n) return std::string(text);
    // With no room for a letter beside the three dots, the result is dots alone, which also keeps
    // n - 3 below from wrapping round. With n = 8, "example.com" becomes "examp...".
    if (n <= 3) return std::string(n, '.');
    return std::string(text.substr(0, n - 3)) + "...";
}

// A shield with a tick: "this page is about keeping you safe".
void shield(StandInPicture& pic, Point c, float size) {
    const float h = size / 2;
    // The square-shouldered top reaches down to 0.2 h below the centre, and the circle overlaps it
    // and rounds the bottom off at 0.9 h.
    pic.roundRect({c.x - h * 0.8f, c.y - h, h * 1.6f, h * 1.2f}, h * 0.25f, kShield);
    pic.circle({c.x, c.y + h * 0.1f}, h * 0.8f, kShield);
    pic.line({c.x - h * 0.4f, c.y}, {c.x - h * 0.08f, c.y + h * 0.32f}, h * 0.24f, kWhite);
    pic.line({c.x - h * 0.08f, c.y + h * 0.32f}, {c.x + h * 0.45f, c.y - h * 0.3f}, h * 0.24f,
             kWhite);
}

// A small padlock for the address bar.
void padlock(StandInPicture& pic, Point c, float size) {
    const float h = size / 2;
    pic.line({c.x - h * 0.45f, c.y}, {c.x - h * 0.45f, c.y - h * 0.45f}, h * 0.22f, kAddress);
    pic.line({c.x + h * 0.45f, c.y}, {c.x + h * 0.45f, c.y - h * 0.45f}, h * 0.22f, kAddress);
    pic.line({c.x - h * 0.45f, c.y - h * 0.45f}, {c.x + h * 0.45f, c.y - h * 0.45f}, h * 0.22f,
             kAddress);
    // Painted after the three strokes of the shackle, so the body covers the lower ends of its
    // legs.
    pic.roundRect({c.x - h * 0.75f, c.y - h * 0.1f, h * 1.5f, h * 1.1f}, h * 0.2f, kAddress);
}

}  // namespace

std::string pageTitle(std::string_view url) {
    std::string_view rest = withoutScheme(url);
    // The query and fragment go first because they may hold slashes and dots of their own:
    // "x.com/help?next=/a/b.html" must read "Help", not "B".
    const size_t cut = rest.find_first_of("?#");
    if (cut != std::string_view::npos) rest = rest.substr(0, cut);
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    // No slash left after the trimming means the address is only a host. That case keeps its dots
    // and its small letters, so "x.com" stays "x.com".
    const size_t slash = rest.rfind('/');
    std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    if (slash != std::string_view::npos) {
        const size_t dot = name.rfind('.');
        // Only the last ending is dropped, so "v1.2.html" gives "v1.2". A name that starts with
        // its only dot is kept whole, as cutting there would leave nothing.
        if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    }
    std::string title;
    bool wordStart = true;
    for (char ch : name) {
        if (ch == '-' || ch == '_') {
            title += ' ';
            wordStart = true;
            continue;
        }
        // toupper() is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII.
        const auto u = static_cast<unsigned char>(ch);
        title +=
            wordStart && slash != std::string_view::npos ? static_cast<char>(std::toupper(u)) : ch;
        wordStart = false;
    }
    return title;
}

ImageRef makeStandInPage(std::string_view url, int width, int height) {
    // Checked before the canvas is made, since StandInPicture raises a size below one to one and
    // would hide a bad size.
    if (width <= 0 || height <= 0 || url.empty()) return nullptr;
    StandInPicture pic(width, height);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float margin = std::round(w * 0.05f);
    pic.roundRect({0, 0, w, h}, 12, kPaper);

    // The header: a shield and the page's title, as large as fits.
    const float headerH = std::round(h * 0.24f);
    pic.roundRect({0, 0, w, headerH}, 12, kHeader);
    // Squares off the header's two lower corners, so that only the page's top corners look
    // rounded.
    pic.roundRect({0, headerH - 12, w, 12}, 0, kHeader);
    const std::string title = pageTitle(url);
    const float titleDot =
        std::clamp(std::floor((w - 3 * margin - headerH) /
                              std::max(1.0f, StandInPicture::textWidth(title, 1))),
                   1.0f, std::floor(headerH * 0.5f / StandInPicture::textHeight(1) * 1.3f));
    const float titleW = StandInPicture::textWidth(title, titleDot);
    // The 0.7 headerH reserves room for the shield, so the shield and title are centred together:
    // the title moves right by half of that.
    const float titleX = std::round((w - titleW + headerH * 0.7f) / 2);
    shield(pic, {titleX - headerH * 0.55f, headerH / 2}, headerH * 0.6f);
    // Letters sit on the line: centre the part above it.
    pic.text(title, {titleX, std::round(headerH / 2 - titleDot * 3.5f)}, titleDot, kTitle);

    // The address bar.
    const float barY = headerH + std::round(h * 0.06f), barH = std::round(h * 0.1f);
    pic.roundRect({margin, barY, w - 2 * margin, barH}, barH / 2, kBarEdge);
    // A second pill, two pixels smaller on each side, leaves the first one showing as a thin rim.
    pic.roundRect({margin + 2, barY + 2, w - 2 * margin - 4, barH - 4}, barH / 2 - 2, kBar);
    padlock(pic, {margin + barH * 0.6f, barY + barH / 2}, barH * 0.5f);
    const float addressDot = std::max(1.0f, std::floor(barH * 0.5f / 7));
    const float room = w - 2 * margin - barH * 1.6f;
    // N letters take (6N - 1) dots, so N is at most (room / dot + 1) / 6. On a 400 x 300 page the
    // room is 312 and the dot 2, giving 26 letters that are 310 pixels wide. The lower bound of
    // one keeps a negative room out of the unsigned cast.
    const auto chars = static_cast<size_t>(std::max(1.0f, (room / addressDot + 1) / 6));
    pic.text(fitted(withoutScheme(url), chars),
             {margin + barH * 1.1f, std::round(barY + barH / 2 - addressDot * 3.5f)}, addressDot,
             kAddress);

    // Soft lines standing for the page's text.
    const float lineH = std::max(4.0f, std::round(h * 0.03f));
    const float lengths[] = {0.92f, 0.85f, 0.95f, 0.6f, 0.88f, 0.7f};
    float y = barY + barH + std::round(h * 0.07f);
    const float buttonH = std::round(h * 0.13f);
    const float buttonY = h - margin * 0.6f - buttonH;
    for (float len : lengths) {
        // Keeps at least one line's height free above the button. At 400 x 300 the lines start at
        // 141 and step by 19.8, so five fit and the sixth, ending at 249, would pass the limit of
        // 240.
        if (y + lineH > buttonY - lineH) break;
        pic.roundRect({margin, y, (w - 2 * margin) * len, lineH}, lineH / 2, kLines);
        y += lineH * 2.2f;
    }

    // What a tap does.
    const std::string call = "Tap to read it in your browser";
    const float callDot = std::max(1.0f, std::floor(buttonH * 0.45f / 7));
    // The extra buttonH is split between the two ends, which keeps the words clear of the rounded
    // caps.
    const float callW = StandInPicture::textWidth(call, callDot) + buttonH;
    pic.roundRect({std::round((w - callW) / 2), buttonY, callW, buttonH}, buttonH / 2, kButton);
    pic.text(call,
             {std::round((w - callW) / 2 + buttonH / 2),
              std::round(buttonY + buttonH / 2 - callDot * 3.5f)},
             callDot, kWhite);
    return pic.finish();
}

}  // namespace loom
