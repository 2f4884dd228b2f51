#pragma once
// What a PNG file claims, weighed against what it holds, before a decoder sets memory aside
// for the claims. libpng trusts a chunk's length and a header's size: it sets aside a text
// chunk's claimed length (up to 2 GiB) before reading its first byte, and the decoders set
// aside the claimed picture before its first row arrives, so a file of 50 bytes could cost
// gigabytes and fail only then. A file is refused here when
//   - a chunk ahead of the picture data claims more bytes than the file has left (the file is
//     cut short, or lies);
//   - the header claims a size over the decoders' limits (kMaxPictureSide, kMaxPicturePixels);
//   - the picture data cannot inflate to the rows the header claims: deflate packs at most
//     1032 bytes into one (two bits for a 258-byte run), so N bytes of IDAT hold no more than
//     1032 * N bytes of rows;
//   - a colour profile claims more bytes than its compressed data can inflate to.
// Whatever this does not understand (no signature, a broken header, no picture data) is left
// to libpng, which refuses such files before it allocates anything large; every whole,
// honest file passes. Safe on any thread.

#include <cstddef>
#include <cstdint>
#include <string>

namespace loom {

// The most bytes deflate inflates one byte of its stream to.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// False with the reason in WHY (worded as the decoders word their refusals) when the file
// claims more than it can hold.
bool pngClaimsHold(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace loom
