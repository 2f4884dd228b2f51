// Links and picture addresses as real feeds write them: wrapped in whitespace, in CDATA, with
// "&amp;" for "&". The feed client stores and opens the address they stand for, and the
// opener's allow-list stays as strict as it was for what decoding lets out.

#include "game/services/feed_address.h"

#include <gtest/gtest.h>

#include <string>

#include "game/services/promotion.h"
#include "platform/system/url_opener.h"
#include "promotion_test_rig.h"

namespace {

using promotion_test::makePng;
using promotion_test::Rig;

TEST(FeedAddress, WhitespaceCdataAndTheFiveEntitiesAreWhatAFeedWrites) {
    struct Case {
        const char* what;
        std::string value, address;
    };
    const Case cases[] = {
        {"as it is", "https://a.example/x", "https://a.example/x"},
        {"wrapped in lines", "\n    https://a.example/x\r\n  \t", "https://a.example/x"},
        {"in CDATA", "<![CDATA[https://a.example/?a=1&b=2]]>", "https://a.example/?a=1&b=2"},
        {"CDATA among whitespace", "\n  <![CDATA[ market://details?id=a.b ]]>\n",
         "market://details?id=a.b"},
        {"entities", "https://a.example/?a=1&amp;b=&lt;&gt;&quot;&apos;",
         "https://a.example/?a=1&b=<>\"'"},
        {"CDATA is not decoded", "<![CDATA[&amp;]]>", "&amp;"},
        {"decoded once", "&amp;amp;", "&amp;"},
        {"other '&' stay", "a&b&nbsp;&#38;&", "a&b&nbsp;&#38;&"},
        {"CDATA never closed runs to the end", "<![CDATA[https://a.example/ ",
         "https://a.example/"},
        {"only whitespace", " \n\t", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(feedAddress(c.value), c.address) << c.what;
}

TEST(FeedAddress, DecodingLetsNothingPastTheAllowList) {
    for (const char* value : {"&lt;script&gt;https://a.example/", "https://a.example/&quot; x",
                              "<![CDATA[javascript:alert(1)]]>", "  file:///etc/passwd  ",
                              "https://a.example/\n?x", "<![CDATA[https://a.example/ x]]>"}) {
        EXPECT_FALSE(loom::openableAddress(feedAddress(value))) << value;
    }
}

// A feed of each kind written the way XML tools write it: its links are stored as the
// addresses, and its pictures are fetched from the addresses they stand for.
TEST(FeedAddress, FeedsWrittenByXmlToolsGiveTheirAddresses) {
    Rig rig;
    rig.server.serve("/banner/p&q.png", 200, makePng(4, 6, 10), "image/png");
    rig.server.serve("/banner/l.png", 200, makePng(6, 4, 20), "image/png");
    rig.server.serve("/mobileGameAd.xml", 200,
                     "<apps>\n  <app>\n    <name>Puppy Spa</name>\n    <portrait>\n      " +
                         rig.server.url("/banner/p&amp;q.png") +
                         "\n    </portrait>\n    <landscape><![CDATA[" +
                         rig.server.url("/banner/l.png") +
                         "]]></landscape>\n    <link>\n      "
                         "https://play.example/store?id=com.example.puppy&amp;ref=tuftalon\n"
                         "    </link>\n  </app>\n  <app><name>Kitty Cafe</name></app>\n</apps>\n");
    rig.server.serve("/more/0.png", 200, makePng(3, 3, 30), "image/png");
    rig.server.serve("/mobileGameAd2.xml", 200,
                     "<moreapps><game><name>App 0</name><image> " + rig.server.url("/more/0.png") +
                         " </image><link><![CDATA[market://details?id=com.example.app0]]></link>"
                         "</game></moreapps>");
    rig.promotion->callForLinks();
    rig.promotion->callforMoreApps();
    ASSERT_TRUE(rig.settle(2, 3));

    const std::string banner = rig.store.getString("BiggBannerlinkget0");
    EXPECT_EQ(banner, "https://play.example/store?id=com.example.puppy&ref=tuftalon");
    EXPECT_TRUE(loom::openableAddress(banner));
    const std::string tile = rig.store.getString("moregamelinkget0");
    EXPECT_EQ(tile, "market://details?id=com.example.app0");
    EXPECT_TRUE(loom::openableAddress(tile));
    EXPECT_EQ(rig.file("gameName0.png"), makePng(4, 6, 10));
    EXPECT_EQ(rig.file("gameName1.png"), makePng(6, 4, 20));
    EXPECT_EQ(rig.file("moregameName0.png"), makePng(3, 3, 30));
    // The raw answers are kept as they came, and names are not addresses.
    EXPECT_NE(rig.store.getString("rulesloadBiggerBannerResponce").find("&amp;ref"),
              std::string::npos);
    EXPECT_EQ(rig.store.getString("gameName0"), "Puppy Spa");
}

}  // namespace
