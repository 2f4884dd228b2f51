#pragma once
// UTF-8 <-> UTF-16, for handing text to and from Java. Java's own "modified UTF-8"
// (GetStringUTFChars / NewStringUTF) writes characters outside the BMP as two 3-byte
// surrogates and NUL as two bytes, which a JSON parser rightly rejects; going through
// UTF-16 keeps every character intact.

#include <string>
#include <string_view>

namespace loom::jni {

// Malformed input (a stray continuation byte, a truncated or overlong sequence, an encoded
// surrogate, a value past U+10FFFF) becomes U+FFFD, one per bad sequence.
std::u16string utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace loom::jni
