/*
 * Paints soft-edged shapes and dot lettering into a premultiplied RGBA buffer in memory. Each
 * drawing call works in two steps: it fills a mask with how much of each pixel the shape covers,
 * then blends one colour through that mask onto the canvas. Parts of a shape are merged in the
 * mask before any blending, so a half-transparent stroke or word does not darken where its parts
 * overlap. Calls take effect in order, later ones over earlier ones, and finish() hands the buffer
 * over as an image and leaves a blank canvas of the same size.
 */
#include "platform/webview/stand_in_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace loom {
namespace {

// The rounded dot font: 5 dots wide, 7 high over the line and 2 under it. '#' is a dot;
// rows left out are empty. Neighbouring dots are joined, so strokes read as lines.
constexpr int kCols = 5, kRows = 9, kAdvance = kCols + 1;

// Rows left out of an entry are null pointers, which dotAt() reads as empty. A row that is given
// must have kCols characters, because dotAt() indexes it without looking at its length.
struct Glyph {
    char c;
    const char* rows[kRows];
};

// Our own dot patterns.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'b', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {'d', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'j', {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'y', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {' ', {}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {',', {".....", ".....", ".....", ".....", ".....", ".....", "..#..", ".#..."}},
    {':', {".....", ".....", "..#..", ".....", ".....", ".....", "..#.."}},
    {';', {".....", ".....", "..#..", ".....", ".....", ".....", "..#..", ".#..."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'%', {"##..#", "##.#.", "...#.", "..#..", ".#...", ".#.##", "#..##"}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'~', {".....", ".....", ".....", ".#..#", "#.##.", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".####"}},
    {'\'', {"..#..", "..#..", ".#..."}},
    {'"', {".#.#.", ".#.#."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};
// The hollow box for characters the table lacks. Its own c is never compared: glyphFor() returns
// it only when the search finds nothing.
constexpr Glyph kUnknown = {'\0', {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}};

// Takes one byte, so a character that UTF-8 stores in several bytes shows as several boxes.
// textWidth() counts bytes too, so the measured and the drawn widths still agree.
const Glyph& glyphFor(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g;
    return kUnknown;
}

bool dotAt(const Glyph& g, int col, int row) {
    // Positions off the grid count as empty, which lets text() ask about the neighbours of dots at
    // the edge without checks of its own.
    if (col < 0 || col >= kCols || row < 0 || row >= kRows || !g.rows[row]) return false;
    return g.rows[row][col] == '#';
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float toByteScale(float v) {
    // Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128. The clamp
    // keeps the result within what a byte can hold when the caller casts it.
    return std::round(clamp01(v) * 255.0f);
}

}  // namespace

// Sizes below one are raised to one, so the buffer is never empty. The buffer's length is computed
// from the members, which works because they are declared before it, and it is widened to size_t
// before multiplying so that large sizes do not overflow an int. All zeros is fully transparent.
StandInPicture::StandInPicture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

// Sets up a zeroed mask for a shape's bounds, cut to the picture. The box is one pixel wider on
// each side so that the soft edge has room: bounds of 10.3 to 20.2 give x0 = 9 and x1 = 22, where
// x1 is one past the last column. Since the box never leaves the picture, paintMask() can index
// the canvas without further checks.
StandInPicture::Mask StandInPicture::maskFor(float minX, float minY, float maxX, float maxY) const {
    Mask m;
    m.x0 = std::clamp(static_cast<int>(std::floor(minX)) - 1, 0, width_);
    m.y0 = std::clamp(static_cast<int>(std::floor(minY)) - 1, 0, height_);
    // A shape wholly outside the picture gets an empty box.
    m.x1 = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, m.x0, width_);
    m.y1 = std::clamp(static_cast<int>(std::ceil(maxY)) + 1, m.y0, height_);
    // One value per pixel of the box, row after row. An index is therefore relative to x0 and y0
    // and uses the box's width, not the picture's.
    m.cover.assign(static_cast<size_t>(m.x1 - m.x0) * static_cast<size_t>(m.y1 - m.y0), 0.0f);
    return m;
}

// Coverage of a round-ended segment: the distance from each pixel's middle to the segment,
// against the radius, with a one-pixel soft edge.
void StandInPicture::capsule(Mask& m, Point a, Point b, float radius) const {
    // Only pixels near this segment are visited. It matters for text, where one mask spans the
    // whole string and each of its many capsules touches just a few pixels.
    const int x0 = std::max(m.x0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius)) - 1);
    const int y0 = std::max(m.y0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius)) - 1);
    const int x1 = std::min(m.x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)) + 1);
    const int y1 = std::min(m.y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)) + 1);
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - a.x;
            const float py = static_cast<float>(y) + 0.5f - a.y;
            // How far along the segment the nearest point lies, from 0 at a to 1 at b. Clamping it
            // makes the ends round, as pixels beyond an end measure to that end. When a and b
            // coincide the division is skipped and the shape is a disc, which circle() and the
            // single dots of text() rely on.
            const float t = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0.0f;
            const float ex = px - t * dx, ey = py - t * dy;
            // With a radius of 3, a pixel whose middle is 2.5 away is fully covered, one at 3 is
            // half covered and one at 3.5 is not covered.
            const float c = clamp01(radius - std::sqrt(ex * ex + ey * ey) + 0.5f);
            float& cell = m.cover[static_cast<size_t>(y - m.y0) * static_cast<size_t>(m.x1 - m.x0) +
                                  static_cast<size_t>(x - m.x0)];
            // The larger value wins, so pixels shared by two capsules are not counted twice at the
            // joins.
            cell = std::max(cell, c);
        }
}

// Blends the colour over the canvas, with the mask's coverage scaling its alpha. Black at alpha
// 0.5 and full coverage over opaque white leaves 0 + 1 * 0.5, stored as 128, while the alpha stays
// 0.5 + 0.5 = 1.
void StandInPicture::paintMask(const Mask& m, Color4 colour) {
    const int w = m.x1 - m.x0;
    for (int y = m.y0; y < m.y1; ++y)
        for (int x = m.x0; x < m.x1; ++x) {
            const float c = m.cover[static_cast<size_t>(y - m.y0) * static_cast<size_t>(w) +
                                    static_cast<size_t>(x - m.x0)];
            if (c <= 0) continue;
            const float a = colour.a * c;
            std::uint8_t* px = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                         static_cast<size_t>(x)) *
                                        4];
            const float keep = 1 - a;
            // The colour comes in straight and is multiplied by its alpha here. With both sides
            // premultiplied, the one formula below serves the three colours and the alpha alike.
            const float src[4] = {colour.r * a, colour.g * a, colour.b * a, a};
            for (int k = 0; k < 4; ++k)
                px[k] = static_cast<std::uint8_t>(
                    toByteScale(src[k] + static_cast<float>(px[k]) / 255.0f * keep));
        }
}

// Fills the mask from each pixel's signed distance to the outline, negative inside. The shape is
// treated as an inner box, smaller by the radius on each side, that is then grown by the radius,
// which is what rounds the corners.
void StandInPicture::roundRect(const Rect& r, float radius, Color4 colour) {
    Mask m = maskFor(r.minX(), r.minY(), r.maxX(), r.maxY());
    // A radius past half the shorter side is cut to that half, which turns the rectangle into a
    // pill.
    radius = std::clamp(radius, 0.0f, std::min(r.size.width, r.size.height) / 2);
    const float cx = r.center().x, cy = r.center().y;
    const float hx = r.size.width / 2 - radius, hy = r.size.height / 2 - radius;
    const int w = m.x1 - m.x0;
    for (int y = m.y0; y < m.y1; ++y)
        for (int x = m.x0; x < m.x1; ++x) {
            // Taking the distance from the centre folds the four quarters into one. qx and qy are
            // then how far the pixel lies beyond the inner box's sides, negative when within them.
            const float qx = std::fabs(static_cast<float>(x) + 0.5f - cx) - hx;
            const float qy = std::fabs(static_cast<float>(y) + 0.5f - cy) - hy;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // The root measures pixels beyond the inner box, and the min() term supplies the
            // negative depth of those within it.
            const float d =
                std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
            // An edge on a whole pixel stays sharp. For a right edge at 110, column 109 has its
            // middle half a pixel inside and gets 1, while column 110 is half a pixel outside and
            // gets 0.
            m.cover[static_cast<size_t>(y - m.y0) * static_cast<size_t>(w) +
                    static_cast<size_t>(x - m.x0)] = clamp01(0.5f - d);
        }
    paintMask(m, colour);
}

void StandInPicture::circle(Point centre, float radius, Color4 colour) {
    Mask m = maskFor(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    capsule(m, centre, centre, radius);
    paintMask(m, colour);
}

void StandInPicture::line(Point a, Point b, float width, Color4 colour) {
    const float r = width / 2;
    // The round ends reach half the width past a and b, so the box grows by that much on each
    // side.
    Mask m = maskFor(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                     std::max(a.y, b.y) + r);
    capsule(m, a, b, r);
    paintMask(m, colour);
}

float StandInPicture::textWidth(std::string_view text, float dot) {
    if (text.empty()) return 0;
    // Each letter advances six dots, five for itself and one for the gap, and the last letter has
    // no gap after it: three letters at dot 2 are (18 - 1) * 2 = 34 wide. Empty text is handled
    // above, as the formula would give a negative width.
    return (static_cast<float>(text.size()) * kAdvance - 1) * dot;
}

float StandInPicture::textHeight(float dot) {
    // Counts all nine rows, even for text without descenders. The part over the line is seven
    // dots, so centring on that takes 3.5 dots, not half of this height.
    return kRows * dot;
}

float StandInPicture::text(std::string_view text, Point at, float dot, Color4 colour) {
    const float w = textWidth(text, dot);
    // Empty text and a dot size of zero or less draw nothing.
    if (w <= 0) return 0;
    Mask m = maskFor(at.x, at.y, at.x + w, at.y + textHeight(dot));
    // Slightly more than half a dot, so that neighbouring dots overlap and no notch shows between
    // them.
    const float r = dot * 0.56f;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = glyphFor(text[i]);
        const float left = at.x + static_cast<float>(i * kAdvance) * dot;
        auto centre = [&](int col, int row) {
            return Point(left + (static_cast<float>(col) + 0.5f) * dot,
                         at.y + (static_cast<float>(row) + 0.5f) * dot);
        };
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                if (!dotAt(g, col, row)) continue;
                const Point c = centre(col, row);
                capsule(m, c, c, r);
                // Joined to the neighbours right and below, and along diagonals where no
                // straight neighbour makes the turn.
                if (dotAt(g, col + 1, row)) capsule(m, c, centre(col + 1, row), r);
                if (dotAt(g, col, row + 1)) capsule(m, c, centre(col, row + 1), r);
                // In 'A' the top bar meets the sides only at a corner, so the diagonal is drawn.
                // In 'M' the first dot also has one right below it, which already makes the turn,
                // and a diagonal there would fill the corner in.
                if (dotAt(g, col + 1, row + 1) && !dotAt(g, col + 1, row) &&
                    !dotAt(g, col, row + 1))
                    capsule(m, c, centre(col + 1, row + 1), r);
                // The same test towards the lower left. Together the four directions reach each
                // neighbouring pair from one of its ends, so no join is drawn twice.
                if (dotAt(g, col - 1, row + 1) && !dotAt(g, col - 1, row) &&
                    !dotAt(g, col, row + 1))
                    capsule(m, c, centre(col - 1, row + 1), r);
            }
    }
    paintMask(m, colour);
    return w;
}

ImageRef StandInPicture::finish() {
    auto image = std::make_shared<Image>();
    image->width = width_;
    image->height = height_;
    image->pixels = std::move(pixels_);
    image->id = Image::nextId();
    // The move leaves the vector's contents unspecified, and paintMask() writes to it without
    // checking its length. Refilling it to full size lets drawing go on after finish().
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    return image;
}

}  // namespace loom
