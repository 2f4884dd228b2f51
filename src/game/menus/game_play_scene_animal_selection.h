#pragma once
// The free mode's first scene: the four animals, breathing and playing; tapping one opens its
// salon. The lion, the cat and the tiger follow the finger with their eyes (the giraffe does
// not); the eyes turn even while the more-apps panel blocks the scene.
//
// Each animal's card, the key stored when it is chosen, its pupil and its salon come from its
// table (salon/animal_table.h); today:
//   card  node      character file     button  key set true    salon
//   0     Animal1   MainAnimal1.csb    btn0    lionSelect      GamePlaySceneLionSpa
//   1     Animal2   MainAnimal2.csb    btn1    catSelect       GamePlaySceneCatSpa
//   2     Animal3   MainAnimal3.csb    btn2    giraffSelect    GamePlaySceneGiraffSpa
//   3     Animal4   MainAnimal4.csb    btn3    tigerSelect     GamePlaySceneTigerSpa

#include <array>
#include <memory>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/listener.h"
#include "platform/core/scene.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "salon/animal_table.h"
#include "screens/load_ad.h"
#include "services/data_contract.h"

class GamePlaySceneAnimalSelection : public loadAd {
  public:
    static loom::ScenePtr createScene(GameContext& game);
    static std::shared_ptr<GamePlaySceneAnimalSelection> create(GameContext& game);
    // The nodes, animations, pictures and sounds this screen asks of the data files.
    static void declareData(DataContracts& out);

    explicit GamePlaySceneAnimalSelection(GameContext& game);
    void onEnter() override;
    void onEntryTransitionEnd() override;

    // Home, sound button and finger trail.
    void LoadButton();
    // The wait for the more-apps panel to close ("MoreAppClick"), re-checked every 2 s.
    void moreappCheck();

    bool onTouchBegan(const loom::Touch& touch);
    void onTouchMoved(const loom::Touch& touch);
    void onTouchEnded(const loom::Touch& touch);
    void onTouchCancelled(const loom::Touch& touch);

    static constexpr double kPollSeconds = 2.0;
    static constexpr float kEyeRadius = 8;

    bool blocked() const { return blocked_; }
    loom::Node* root() const { return root_.get(); }
    loom::Sprite* homeButton() const { return homeButton_.get(); }
    // Lens k (0 lion, 1 cat, 2 tiger) and its rest position.
    loom::Node* eyeLens(int k) const { return lenses_[k].get(); }
    loom::Point eyeRest(int k) const { return lensRest_[k]; }

  private:
    void moveEyes(loom::Point p);
    void chooseAnimal(const salon::AnimalTable& animal);

    loom::NodeRef exitDialog_;
    loom::WeakNode<loom::Sprite> homeButton_;
    std::array<loom::NodeRef, salon::kAnimalCount> buttons_;
    loom::NodeRef root_;
    std::shared_ptr<loom::Timeline> timeline_;
    std::array<loom::NodeRef, salon::kAnimalCount> animals_;
    std::array<std::shared_ptr<loom::Timeline>, salon::kAnimalCount> breathing_;
    std::array<std::shared_ptr<loom::Timeline>, salon::kAnimalCount> expression_;
    loom::NodeRef moreAppsButton_;
    std::vector<loom::NodeRef> lenses_;
    std::vector<loom::Point> lensRest_;
    bool blocked_ = false;
    std::shared_ptr<loom::ParticleEmitter> fingerTrail_;
    std::shared_ptr<loom::TouchListener> touchListener_;
};
