#include <gtest/gtest.h>

#include "platform/core/node_search.h"

namespace loom {
namespace {

std::shared_ptr<Node> named(Node& parent, const char* name, const char* file = "") {
    auto n = std::make_shared<Node>();
    n->setName(name);
    n->setSourceFile(file);
    parent.add(n);
    return n;
}

TEST(NodeSearch, TrailingNamesAndSourceFiles) {
    // scene
    //   menu (from "mainMenu.csb") / frame / save
    //   popup (from "snapShot.csb") / frame / save, and / cross
    auto scene = std::make_shared<Node>();
    auto menu = named(*scene, "menu", "mainMenu.csb");
    auto menuSave = named(*named(*menu, "frame"), "save");
    auto popup = named(*scene, "popup", "snapShot.csb");
    auto frame = named(*popup, "frame");
    auto popupSave = named(*frame, "save");
    auto cross = named(*popup, "cross");

    struct Case {
        const char* spec;
        Node* want;
    } cases[] = {
        {"save", menuSave.get()},
        {"frame/save", menuSave.get()},
        {"popup/frame/save", popupSave.get()},
        {"snapShot.csb:frame/save", popupSave.get()},
        {"snapShot.csb:popup/frame/save", popupSave.get()},  // the file's root counts
        {"snapShot.csb:cross", cross.get()},
        {"mainMenu.csb:cross", nullptr},
        {"other.csb:save", nullptr},
        {"menu/save", nullptr},  // trailing names must be consecutive
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, findScriptNode(*scene, c.spec)) << c.spec;
}

TEST(NodeSearch, EveryTreeOfAFileIsLookedIn) {
    // scene / panel (from "panel.csb") / frame, then a second panel (same file) / frame / cross
    auto scene = std::make_shared<Node>();
    named(*named(*scene, "panel", "panel.csb"), "frame");
    auto second = named(*scene, "panel", "panel.csb");
    auto cross = named(*named(*second, "frame"), "cross");
    EXPECT_EQ(cross.get(), findScriptNode(*scene, "panel.csb:frame/cross"));
    EXPECT_EQ(cross.get(), findScriptNode(*scene, "panel.csb:cross"));
}

}  // namespace
}  // namespace loom
