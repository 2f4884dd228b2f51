/*
 * Turns a raw feed field into a plain address in one left-to-right pass, copying CDATA sections
 * untouched and decoding entities elsewhere, then trims the result.
 */
#include "game/services/feed_address.h"

#include <array>
#include <utility>

namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";
constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};
constexpr std::string_view kWhitespace = " \t\r\n";

}  // namespace

std::string feedAddress(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        if (value.substr(i, kCdataOpen.size()) == kCdataOpen) {
            // Taken as written; a section never closed runs to the end of the value.
            const std::size_t from = i + kCdataOpen.size();
            const std::size_t end = value.find(kCdataClose, from);
            out.append(value.substr(from, end == std::string_view::npos ? end : end - from));
            if (end == std::string_view::npos) break;
            i = end + kCdataClose.size();
            continue;
        }
        bool decoded = false;
        if (value[i] == '&') {
            // A decoded character is never scanned again, so "&amp;lt;" gives "&lt;" and not "<".
            for (const auto& [entity, character] : kEntities) {
                if (value.substr(i, entity.size()) != entity) continue;
                out.push_back(character);
                i += entity.size();
                decoded = true;
                break;
            }
        }
        // An '&' that starts no listed entity is copied alone, so the scan still moves on by one.
        if (!decoded) out.push_back(value[i++]);
    }
    // Trimming comes last, so blanks just inside a CDATA section go too: "<![CDATA[ a ]]>" gives
    // "a". A value of nothing but whitespace gives an empty string.
    const std::size_t first = out.find_first_not_of(kWhitespace);
    if (first == std::string::npos) return {};
    const std::size_t last = out.find_last_not_of(kWhitespace);
    return out.substr(first, last - first + 1);
}
