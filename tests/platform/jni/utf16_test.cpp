#include "platform/jni/utf16.h"

#include <gtest/gtest.h>

namespace {

using loom::jni::utf16ToUtf8;
using loom::jni::utf8ToUtf16;

TEST(Utf16, RoundTripKeepsEveryCharacter) {
    // ASCII, two-, three- and four-byte sequences, and an embedded NUL.
    const std::string text = std::string("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", 10) +
                             std::string(1, '\0') + "\xf4\x8f\xbf\xbf";
    std::u16string units = utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00, 0, 0xDBFF, 0xDFFF}));
    EXPECT_EQ(utf16ToUtf8(units), text);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\x80x", u"\uFFFDx"},            // stray continuation byte
        {"\xc3", u"\uFFFD"},              // truncated at the end
        {"\xe2\x82x", u"\uFFFDx"},        // truncated before an ASCII byte
        {"\xc0\xaf", u"\uFFFD"},          // overlong '/'
        {"\xed\xa0\x80", u"\uFFFD"},      // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
        {"\xff\xfe", u"\uFFFD\uFFFD"},    // bytes that never start a sequence
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.expected) << c.utf8.size();
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xef\xbf\xbdx") << "lone high surrogate";
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00}), "\xef\xbf\xbd") << "lone low surrogate";
}

}  // namespace
