#include "platform/audio/mp3_probe.h"

#include "platform/files/data_file.h"

namespace loom {

Mp3Probe probeMp3(const std::string& path) {
    auto bytes = readDataFileHead(path, 4);
    if (!bytes) return Mp3Probe::Unreadable;
    const std::size_t n = bytes->size();
    const std::uint8_t* head = bytes->data();
    if (n >= 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') return Mp3Probe::LooksLikeMp3;
    // Frame sync (11 set bits), an MPEG version other than "reserved", layer III, and a
    // bitrate index other than "bad".
    if (n == 4 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x18) != 0x08 &&
        (head[1] & 0x06) == 0x02 && (head[2] & 0xF0) != 0xF0)
        return Mp3Probe::LooksLikeMp3;
    return Mp3Probe::NotMp3;
}

}  // namespace loom
