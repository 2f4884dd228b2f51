// JSON to value objects: every scalar arrives as text.

#include <gtest/gtest.h>

#include <string>

#include "game/services/ndk_helper.h"

namespace {

// A value as a short text: strings quoted, arrays [..], dictionaries {k:v,..}.
std::string describe(const loom::Value* v) {
    if (!v) return "none";
    if (auto s = v->asString()) return '"' + s->text() + '"';
    std::string out;
    if (auto a = v->asArray()) {
        out = "[";
        // An item the converter left null would show as "none", so the array case also proves that
        // nulls are dropped. A size above 1 means something already follows the bracket, so a
        // comma is due.
        for (const auto& item : a->items())
            out += (out.size() > 1 ? "," : "") + describe(item.get());
        return out + "]";
    }
    if (auto d = v->asDictionary()) {
        out = "{";
        for (const auto& [k, item] : d->entries())
            out += (out.size() > 1 ? "," : "") + k + ":" + describe(item.get());
        return out + "}";
    }
    return "other";
}

TEST(NdkConvert, JsonBecomesValueObjects) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Integers keep every digit, down to the smallest 64-bit value, while reals keep six
    // significant digits: 123456789.0 becomes 1.23457e+08.
    const Case cases[] = {
        {R"("text")", R"("text")"},
        {"42", R"("42")"},
        {"-9223372036854775808", R"("-9223372036854775808")"},
        {"true", R"("1")"},
        {"false", R"("0")"},
        {"0.1", R"("0.1")"},
        {"2.5", R"("2.5")"},
        {"1e20", R"("1e+20")"},
        {"123456789.0", R"("1.23457e+08")"},
        {"null", "none"},
        {R"({"a":null,"b":1,"c":{"d":[true]}})", R"({b:"1",c:{d:["1"]}})"},
        {R"([null,"x",null,3])", R"(["x","3"])"},
        {R"({"k\u00e9":"\ud83d\ude00"})", "{k\xc3\xa9:\"\xf0\x9f\x98\x80\"}"},
    };
    for (const auto& c : cases) {
        // Without JSON_DECODE_ANY, Jansson refuses a bare scalar such as 42 at the top level.
        json_t* j = json_loads(c.json, JSON_DECODE_ANY, nullptr);
        ASSERT_NE(j, nullptr) << c.json;
        EXPECT_EQ(describe(NDKHelper::GetObjectFromJson(j).get()), c.expected) << c.json;
        json_decref(j);
    }
    // No JSON at all gives the same result as a JSON null: no object.
    EXPECT_EQ(NDKHelper::GetObjectFromJson(nullptr), nullptr);
}

}  // namespace
