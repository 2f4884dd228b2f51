/*
 * Covers the way of a captured frame into a PNG file: the encoder alone by round trips through the
 * decoder, then the asynchronous writer. A worker encodes and writes the file, then the result is
 * queued, and the call-back runs only when the game thread drains that queue. The tests play the
 * game thread themselves, so each waits for the pool to be idle before calling runPending; the
 * other way round the queue could still be empty.
 */
#include "platform/image/capture_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/log_capture.h"
#include "platform/files/scratch_folder.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_encoder.h"
#include "platform/image/png_fixtures.h"

namespace {

using tuft_test::ScratchFolder;
using tuft_test::slurp;
using tuft_test::TraceCapture;

// A frame whose pixels encode their own position, so a flipped or shifted file shows.
loom::CapturedFrame patternFrame(int w, int h) {
    // Alpha is 255 throughout, so these frames count as opaque and premultiplying leaves their
    // colours unchanged. That is why the tests can compare them byte for byte.
    loom::CapturedFrame f;
    f.width = w;
    f.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.rgba.insert(f.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                         static_cast<std::uint8_t>(x ^ y), 255});
    return f;
}

TEST(PngEncoder, RoundTripsOpaqueTranslucentAndBottomUpRows) {
    auto frame = patternFrame(40, 30);
    auto png = loom::encodePng({40, 30, frame.rgba.data(), 0, false, false});
    ASSERT_TRUE(png);
    // Byte 25 is the colour type in a PNG header: 8 bytes of signature, 4 of chunk length, 4 of
    // chunk name, 4 of width, 4 of height and 1 of bit depth come before it. 2 is RGB, 6 is RGB
    // with alpha.
    EXPECT_EQ((*png)[25], 2) << "an opaque frame is written as RGB";
    auto back = loom::decodePng(png->data(), png->size(), "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, frame.rgba);

    // Bottom-up rows (an OpenGL read-back) come out the right way up.
    std::vector<std::uint8_t> flipped;
    // A row is 160 bytes, 40 pixels of 4 bytes; row 29 goes in first.
    for (int y = 29; y >= 0; --y)
        flipped.insert(flipped.end(), frame.rgba.begin() + y * 160,
                       frame.rgba.begin() + (y + 1) * 160);
    png = loom::encodePng({40, 30, flipped.data(), 0, false, true});
    ASSERT_TRUE(png);
    EXPECT_EQ(loom::decodePng(png->data(), png->size(), "flip")->pixels, frame.rgba);

    // Premultiplied translucent pixels are restored to straight colour in the file and
    // come back premultiplied within rounding.
    std::vector<std::uint8_t> pre = {100, 50,  0,   128, 0,  0,  0,  0,
                                     255, 255, 255, 255, 10, 20, 30, 40};
    png = loom::encodePng({2, 2, pre.data(), 0, true, false});
    ASSERT_TRUE(png);
    EXPECT_EQ((*png)[25], 6) << "translucent pixels keep their alpha";
    auto img = loom::decodePng(png->data(), png->size(), "alpha");
    ASSERT_TRUE(img);
    // For example 100 at alpha 128 is stored as 100 * 255 / 128, about 199, and premultiplying 199
    // gives 99.9, which may round or truncate; hence the tolerance of 1.
    for (size_t i = 0; i < pre.size(); ++i) EXPECT_NEAR(img->pixels[i], pre[i], 1) << i;

    std::string why;
    EXPECT_FALSE(loom::encodePng({0, 10, pre.data()}, &why));
    EXPECT_NE(why.find("no pixels"), std::string::npos);
}

TEST(CaptureWriter, TheCallBackComesOnTheGameThreadAfterTheFileIsWhole) {
    ScratchFolder dir;
    const std::string path = dir.put("GalleryImageName.png", "an older photo");
    loom::WorkerPool pool{1};
    loom::GameThreadQueue queue;
    auto frame = patternFrame(96, 64);
    // Copied before the frame is moved into the writer, which leaves nothing here to compare with.
    auto expected = frame.rgba;
    int calls = 0;
    loom::writeCaptureAsync(
        std::move(frame), path,
        [&](bool ok, const std::string& written) {
            ++calls;
            EXPECT_TRUE(ok);
            EXPECT_EQ(written, path);
            auto img = loom::loadPngFile(path);
            ASSERT_TRUE(img) << "the file must be complete when the call-back runs";
            EXPECT_EQ(img->pixels, expected);
        },
        pool, queue);
    // From here the file is written and the call-back queued, yet still not run, which the zero
    // count proves.
    pool.waitUntilIdle();
    EXPECT_EQ(calls, 0) << "the call-back waits for the game thread";
    queue.runPending();
    EXPECT_EQ(calls, 1);
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left behind";
}

TEST(CaptureWriter, AFailedCaptureReportsFalseAndKeepsTheOldFile) {
    ScratchFolder dir;
    const std::string old = tuft_test::solidPng(2, 2, 9, 9, 9);
    const std::string path = dir.put("GalleryImageName.png", old);
    loom::WorkerPool pool{1};
    loom::GameThreadQueue queue;
    std::vector<std::pair<bool, std::string>> results;
    // Called from runPending on this thread, so the shared vector needs no lock.
    auto record = [&](bool ok, const std::string& p) { results.emplace_back(ok, p); };

    TraceCapture trace;
    loom::CapturedFrame shortBuffer = patternFrame(10, 10);
    // The buffer holds 10 * 10 * 4 = 400 bytes while the claimed size needs 800; encoding it
    // unchecked would read past the end.
    shortBuffer.height = 20;  // claims more rows than it has
    loom::writeCaptureAsync(std::move(shortBuffer), path, record, pool, queue);
    loom::writeCaptureAsync(patternFrame(4, 4), dir / "no/such/folder/x.png", record, pool, queue);
    loom::writeCaptureAsync(loom::ImageRef{}, path, record, pool, queue);
    pool.waitUntilIdle();
    queue.runPending();

    // An ASSERT, because results[1] is read below. That entry is the second request, the one with
    // the missing folder.
    ASSERT_EQ(results.size(), 3u);
    for (const auto& [ok, p] : results) EXPECT_FALSE(ok) << p;
    EXPECT_EQ(results[1].second, dir / "no/such/folder/x.png");
    EXPECT_TRUE(slurp(path) == old) << "the older photo must stay whole";
    EXPECT_EQ(trace.count({"capture to", "failed"}), 3) << trace.dump();
}

}  // namespace
