// What SendMessageWithParams puts on the wire.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/promotion/ndk/bridge_fixture.h"

namespace {

using tuft_test::BridgeTest;

std::shared_ptr<loom::DictionaryValue> dict() {
    return std::make_shared<loom::DictionaryValue>();
}

TEST_F(BridgeTest, SendsCompactAsciiEnvelopes) {
    struct Case {
        const char* what;
        std::function<loom::ValueRef()> params;
        const char* expected;
    };
    const Case cases[] = {
        {"no parameters", [] { return nullptr; }, R"({"calling_method_name":"showAd"})"},
        {"a dictionary of texts",
         [] {
             return loom::makeTextDictionary({{"bundleid", "loadADMob"}});
         },
         R"({"calling_method_name":"showAd","calling_method_params":{"bundleid":"loadADMob"}})"},
        {"a dictionary of only a number",
         [] {
             // The number has no JSON form, so the entry is dropped, yet the dictionary itself
             // still goes out as {}. The bare number in the next case loses the whole
             // calling_method_params key instead.
             auto d = dict();
             d->set("n", std::make_shared<loom::NumberValue>(3));
             return d;
         },
         R"({"calling_method_name":"showAd","calling_method_params":{}})"},
        {"a bare number", [] { return std::make_shared<loom::NumberValue>(3); },
         R"({"calling_method_name":"showAd"})"},
        {"nested values without a JSON form",
         [] {
             // Traced: the list starts as "x", 1 and {"b":true}. The 1 vanishes without leaving a
             // null, and the inner dictionary loses "b" but stays as {}, which gives ["x",{}].
             auto inner = dict();
             inner->set("b", std::make_shared<loom::BoolValue>(true));
             auto list = std::make_shared<loom::ArrayValue>();
             list->append(loom::makeString("x"));
             list->append(std::make_shared<loom::NumberValue>(1));
             list->append(inner);
             auto d = dict();
             d->set("a", list);
             d->set("c", loom::makeString("y"));
             return d;
         },
         R"({"calling_method_name":"showAd","calling_method_params":{"a":["x",{}],"c":"y"}})"},
        {"non-ASCII and quoting",
         [] {
             return loom::makeTextDictionary({{"k", "caf\xc3\xa9 \xf0\x9f\x98\x80 \"q\"\\"}});
         },
         R"({"calling_method_name":"showAd","calling_method_params":{"k":"caf\u00E9 \uD83D\uDE00 \"q\"\\"}})"},
        {"text that is not UTF-8",
         [] {
             // The byte ff cannot occur in UTF-8. The entry is dropped and the message still goes
             // out.
             return loom::makeTextDictionary({{"k", "\xff"}});
         },
         R"({"calling_method_name":"showAd","calling_method_params":{}})"},
    };
    for (const auto& c : cases) {
        // Cleared so that sent[0] belongs to this case. The trace is left to grow, which is why
        // its size is compared with the number of cases below.
        sent.clear();
        SendMessageWithParams("showAd", c.params());
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0], c.expected) << c.what;
    }
    auto traced = trace.native("out");
    ASSERT_EQ(traced.size(), std::size(cases));
    EXPECT_EQ(traced[1], cases[1].expected) << "the trace carries the text that was sent";
}

TEST_F(BridgeTest, SendsNothingWithoutAName) {
    SendMessageWithParams("", loom::makeTextDictionary({{"bundleid", "loadADMob"}}));
    // A name that is not UTF-8 is treated like an empty one: no envelope and no trace event.
    SendMessageWithParams("\xff\xfe");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(trace.native("out").empty());
}

}  // namespace
