/*
 * Pins down how Promotion::getData pulls values out of feed text: a plain search for opening and
 * closing tags, not an XML parser, so nesting, entities and broken markup need no special care.
 */
#include <gtest/gtest.h>

#include "game/services/promotion.h"

namespace {

using List = std::vector<std::string>;

TEST(PromotionGetData, ExtractsValuesByTagSearch) {
    struct Case {
        const char* what;
        std::string text, tag;
        List values;
    };
    // With the tag "link", "<linkX>" matches because the search looks for the beginning of the tag
    // name and then skips to '>'. A tag left open ends the search but keeps the values found
    // before it.
    const std::vector<Case> cases = {
        {"in order", "<name>A</name><x/><name>B</name>", "name", {"A", "B"}},
        {"attributes ignored", "<name lang=\"en\">A</name>", "name", {"A"}},
        {"value unchanged", "<link> a&amp;b\n</link>", "link", {" a&amp;b\n"}},
        {"empty value", "<name></name><name>B</name>", "name", {"", "B"}},
        {"any outer structure", "<a><b><image>u</image></b></a>", "image", {"u"}},
        {"opening tag without '>' ends it", "<name>A</name><name", "name", {"A"}},
        {"no closing tag ends it", "<name>A</name><name>B", "name", {"A"}},
        {"other tags are not values", "<portrait>p</portrait>", "name", {}},
        {"a name that begins with the tag counts", "<linkX>x</link>", "link", {"x"}},
        {"garbage", std::string("\x01\xff<<>>", 6), "name", {}},
        {"empty tag finds nothing", "<name>A</name>", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Promotion::getData(c.text, c.tag), c.values) << c.what;
}

}  // namespace
