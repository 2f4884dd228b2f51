/*
 * Paints three pictures in memory, a banner, a full-window ad and a saved-photo notice, and adds
 * each to a draw list as one textured quad. A draw call makes its picture the first time and keeps
 * it in a static, so later calls only place the same image. Painting is done in picture pixels
 * with y down, two to a design unit, while the quads lie in design units with y up; lengths are
 * therefore scaled by kSharp and the close button's height is flipped.
 */
#include "host/placeholder_art.h"

#include <algorithm>
#include <string_view>

#include "platform/webview/stand_in_art.h"

namespace host {
namespace {

using loom::Color4;
using loom::ImageRef;
using loom::Point;
using loom::Rect;
using loom::StandInPicture;

constexpr float kSharp = 2;  // picture pixels a design unit

constexpr Color4 kWhite{1, 1, 1, 1};
constexpr Color4 kEdge{0.82f, 0.80f, 0.86f, 1};
constexpr Color4 kInk{0.25f, 0.22f, 0.30f, 1};
constexpr Color4 kGrey{0.50f, 0.47f, 0.55f, 1};
constexpr Color4 kAdYellow{1, 0.78f, 0.2f, 1};
constexpr Color4 kIcon{0.62f, 0.42f, 0.91f, 1};
constexpr Color4 kGreen{0.27f, 0.79f, 0.42f, 1};
constexpr Color4 kDim{0.06f, 0.05f, 0.08f, 0.82f};

// The picture IMAGE over RECT (design units), at OPACITY.
void picture(loom::DrawList& out, const ImageRef& image, const Rect& r, float opacity = 1) {
    if (!image) return;
    loom::DrawQuad q;
    q.corner[0] = {r.minX(), r.minY()};
    q.corner[1] = {r.maxX(), r.minY()};
    q.corner[2] = {r.maxX(), r.maxY()};
    q.corner[3] = {r.minX(), r.maxY()};
    const auto w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    // Texture coordinates are in pixels, not 0 to 1. The quad's bottom corners take v = h, because
    // picture rows run down while design y runs up; swapping them would turn the picture upside
    // down.
    q.uv[0] = {0, h};
    q.uv[1] = {w, h};
    q.uv[2] = {w, 0};
    q.uv[3] = {0, 0};
    q.image = image.get();
    // Opacity goes into all four channels, so the colour fades along with the alpha.
    q.color = {opacity, opacity, opacity, opacity};
    out.retain(image);
    out.add(q);
}

// Text of height about TALL (in design units), starting at X, its letters' middle at Y, in
// picture pixels of a kSharp picture.
float label(StandInPicture& pic, std::string_view text, float x, float y, float tall,
            Color4 colour) {
    // Letters are seven dots high and a dot is a whole number of pixels, at least 1, so heights
    // round down: TALL 11 gives 22 / 7, a dot of 3 and letters of 21 pixels. Moving up 3.5 dots
    // centres them on Y.
    const float dot = std::max(1.0f, std::floor(tall * kSharp / 7));
    return pic.text(text, {x * kSharp, y * kSharp - dot * 3.5f}, dot, colour);
}

// A paw: an app icon that says "a game like this one".
void paw(StandInPicture& pic, Point c, float size) {
    const float s = size * kSharp;
    const Point p{c.x * kSharp, c.y * kSharp};
    pic.circle({p.x, p.y + s * 0.12f}, s * 0.22f, kWhite);
    for (auto [dx, dy] :
         {std::pair{-0.26f, -0.12f}, {-0.09f, -0.28f}, {0.09f, -0.28f}, {0.26f, -0.12f}})
        pic.circle({p.x + dx * s, p.y + dy * s}, s * 0.09f, kWhite);
}

ImageRef bannerPicture(const Rect& banner) {
    const float w = banner.size.width, h = banner.size.height;
    StandInPicture pic(static_cast<int>(w * kSharp), static_cast<int>(h * kSharp));
    pic.roundRect({0, 0, w * kSharp, h * kSharp}, 8 * kSharp, kEdge);
    pic.roundRect({kSharp, kSharp, (w - 2) * kSharp, (h - 2) * kSharp}, 7 * kSharp, kWhite);
    const float icon = h - 12;
    pic.roundRect({6 * kSharp, 6 * kSharp, icon * kSharp, icon * kSharp}, 8 * kSharp, kIcon);
    paw(pic, {6 + icon / 2, 6 + icon / 2}, icon);
    const float textX = 14 + icon;
    label(pic, "Banner ad", textX, h * 0.32f, 11, kInk);
    label(pic, "shows here on phones", textX, h * 0.68f, 8, kGrey);
    // The "Ad" badge in the top right corner.
    pic.roundRect({(w - 32) * kSharp, 5 * kSharp, 26 * kSharp, 15 * kSharp}, 4 * kSharp, kAdYellow);
    label(pic, "Ad", w - 27, 12.5f, 9, kInk);
    return pic.finish();
}

ImageRef interstitialPicture(const Rect& closeButton) {
    constexpr float w = 960, h = 640;
    StandInPicture pic(static_cast<int>(w * kSharp), static_cast<int>(h * kSharp));
    pic.roundRect({0, 0, w * kSharp, h * kSharp}, 0, kDim);
    // The card, with a big icon and what shows in its place. Picture y runs down.
    const Rect card{180, 110, 600, 420};
    auto sharp = [](const Rect& r) {
        return Rect{r.minX() * kSharp, r.minY() * kSharp, r.size.width * kSharp,
                    r.size.height * kSharp};
    };
    pic.roundRect(sharp(card), 28 * kSharp, kWhite);
    pic.roundRect(sharp({card.minX() + 30, card.minY() + 30, 72, 30}), 8 * kSharp, kAdYellow);
    label(pic, "Ad", card.minX() + 52, card.minY() + 45, 16, kInk);
    pic.roundRect(sharp({400, 190, 160, 160}), 34 * kSharp, kIcon);
    paw(pic, {480, 270}, 160);
    const std::string_view title = "Advertisement";
    // The dot size must match what label() works out for the same height, here 56 / 7 = 8, or the
    // text would sit off the centre line at x = 480.
    const float titleW = StandInPicture::textWidth(title, std::floor(28 * kSharp / 7)) / kSharp;
    label(pic, title, 480 - titleW / 2, 400, 28, kInk);
    const std::string_view note = "A full-screen ad shows here on phones";
    const float noteW = StandInPicture::textWidth(note, std::floor(14 * kSharp / 7)) / kSharp;
    label(pic, note, 480 - noteW / 2, 448, 14, kGrey);
    // The close button (CLOSEBUTTON is in design units with y up).
    const Point c{closeButton.center().x, h - closeButton.center().y};
    // Only the width counts, so the button is drawn round whatever its height.
    const float r = closeButton.size.width / 2;
    pic.circle({c.x * kSharp, c.y * kSharp}, r * kSharp, kWhite);
    pic.circle({c.x * kSharp, c.y * kSharp}, (r - 3) * kSharp, kInk);
    const float arm = r * 0.42f;
    for (float side : {-1.0f, 1.0f})
        pic.line({(c.x - arm) * kSharp, (c.y - side * arm) * kSharp},
                 {(c.x + arm) * kSharp, (c.y + side * arm) * kSharp}, 5 * kSharp, kWhite);
    return pic.finish();
}

// Centred across the 960-unit width (300 + 180 = 480), its top edge at 552 + 56 = 608, 32 below
// the top of the 640-unit height.
constexpr Rect kSavedNotice{300, 552, 360, 56};

ImageRef savedNoticePicture() {
    const float w = kSavedNotice.size.width, h = kSavedNotice.size.height;
    StandInPicture pic(static_cast<int>(w * kSharp), static_cast<int>(h * kSharp));
    // A radius of half the height rounds the ends fully; the green shape, 3 smaller on each side,
    // takes 3 off its radius so the white rim keeps an even width.
    pic.roundRect({0, 0, w * kSharp, h * kSharp}, h / 2 * kSharp, kWhite);
    pic.roundRect({3 * kSharp, 3 * kSharp, (w - 6) * kSharp, (h - 6) * kSharp},
                  (h / 2 - 3) * kSharp, kGreen);
    const Point tick{h / 2 + 4, h / 2};
    pic.circle({tick.x * kSharp, tick.y * kSharp}, (h / 2 - 10) * kSharp, kWhite);
    pic.line({(tick.x - 8) * kSharp, tick.y * kSharp},
             {(tick.x - 2) * kSharp, (tick.y + 6) * kSharp}, 4 * kSharp, kGreen);
    pic.line({(tick.x - 2) * kSharp, (tick.y + 6) * kSharp},
             {(tick.x + 9) * kSharp, (tick.y - 7) * kSharp}, 4 * kSharp, kGreen);
    label(pic, "Saved to your pictures", h + 4, h / 2, 15, kWhite);
    return pic.finish();
}

}  // namespace

// Each picture is made on first use (on the game thread) for the host's fixed rectangles.
void drawBanner(loom::DrawList& out, const Rect& banner) {
    // BANNER's size counts for the picture on the first call only; a later call with another size
    // stretches that picture.
    static const ImageRef image = bannerPicture(banner);
    picture(out, image, banner);
}

void drawInterstitial(loom::DrawList& out, const Rect& closeButton) {
    // The close button is painted into the picture, so CLOSEBUTTON is read on the first call only.
    static const ImageRef image = interstitialPicture(closeButton);
    picture(out, image, {0, 0, 960, 640});
}

void drawSavedNotice(loom::DrawList& out, float opacity) {
    static const ImageRef image = savedNoticePicture();
    picture(out, image, kSavedNotice, std::clamp(opacity, 0.0f, 1.0f));
}

}  // namespace host
