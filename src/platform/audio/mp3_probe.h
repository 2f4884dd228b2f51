#pragma once
// A cheap look at a file's first bytes: does it start like an MP3 (an ID3 tag or an MPEG
// audio frame header)? Lets the silent backend report a broken sound file the way the
// real device would, without decoding anything.

#include <string>

namespace loom {

enum class Mp3Probe {
    LooksLikeMp3,
    Unreadable,
    NotMp3,
};

Mp3Probe probeMp3(const std::string& path);

}  // namespace loom
