// The animal tables are the one place the game knows its animals from: every other place (the
// screens by class name, the reward popup's replay by scene number, the animal selection's
// cards) finds each animal through its table, and no two animals claim the same name, number,
// card or key.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/context.h"
#include "salon/animal_table.h"
#include "services/game_context.h"
#include "shell/app_delegate.h"

namespace {

TEST(AnimalTables, EachAnimalIsFoundThroughItsTableAndClaimsItsOwnPlaces) {
    loom::Context platform;
    AppDelegate app(platform);
    GameContext& game = app.game();
    std::set<std::string> names, keys;
    std::set<int> numbers, cards;
    for (const salon::AnimalTable* animal : salon::animals()) {
        SCOPED_TRACE(animal->className);
        EXPECT_TRUE(names.insert(animal->className).second);
        EXPECT_TRUE(keys.insert(std::string(animal->selectKey)).second);
        EXPECT_TRUE(numbers.insert(animal->sceneNumber).second);
        EXPECT_TRUE(cards.insert(animal->menuIndex).second);

        for (loom::ScenePtr scene :
             {game.createSceneByName(animal->className), game.createSalonScene(animal->sceneNumber),
              animal->createScene(game)}) {
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->name(), animal->className);
        }
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4})) << "1 tiger, 2 cat, 3 lion, 4 giraffe";
    EXPECT_EQ(cards, (std::set<int>{0, 1, 2, 3})) << "one animal on each card";
    EXPECT_EQ(game.createSalonScene(5), nullptr);
}

}  // namespace
