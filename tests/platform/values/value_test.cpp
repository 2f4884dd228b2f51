/*
 * Checks that a dictionary gives texts only for entries that are texts, and null for absent keys
 * or a wrong kind.
 */
#include "platform/values/value.h"

#include <gtest/gtest.h>

namespace {

TEST(Values, DictionaryLooksUpTextsByKind) {
    auto d = loom::makeTextDictionary({{"bundleid", "loadADMob"}, {"k", "old"}});
    d->set("k", loom::makeString("new"));
    d->set("n", std::make_shared<loom::NumberValue>(3));
    ASSERT_NE(d->findText("bundleid"), nullptr);
    EXPECT_EQ(*d->findText("bundleid"), "loadADMob");
    EXPECT_EQ(*d->findText("k"), "new") << "a later set replaces";
    EXPECT_EQ(d->findText("n"), nullptr) << "present but not a text";
    EXPECT_NE(d->find("n"), nullptr);
    EXPECT_EQ(d->find("missing"), nullptr);
    // Setting k again replaced its entry, so bundleid, k and n make three.
    EXPECT_EQ(d->size(), 3u);

    const loom::Value& v = *d;
    EXPECT_EQ(v.asDictionary(), d.get());
    EXPECT_EQ(v.asArray(), nullptr);
    EXPECT_EQ(v.asString(), nullptr);
}

}  // namespace
