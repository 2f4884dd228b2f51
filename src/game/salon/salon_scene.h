#pragma once
// The salon, told once for all four animals: an animal's hair treated with twelve tools in a
// fixed order, a style and a colour chosen and sprayed on, a photo taken into a frame and, in
// the challenge mode, the look judged against the one chosen before. Everything that differs
// per animal comes from its AnimalTable; the four scene classes (salon_scenes.h) only pick
// the table.
//
// Where the work is:
//   salon_scene.cpp     construction, the fixed controls, entry, the tool bar, touch routing,
//                       pick-up and put-back, the panel polls
//   salon_tools.cpp     each tool stage: the progress steps, finishing, the one-touch shows
//   salon_styling.cpp   the grids, the end of the treatment, judging and the photo
//
// Touches: the finger's point P is in this layer's space, which is the animal root's (the
// root covers the design area). Hit tests use bounding boxes only; a node at scale 0 has an
// empty box and is never hit, a hidden one still is.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/listener.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scenefile/timeline.h"
#include "salon/animal_table.h"
#include "screens/load_ad.h"

class LevelUp;
class exitMenu;

namespace salon {

inline constexpr int kToolCount = 12;
inline constexpr int kGridItems = 12;
inline constexpr const char* kPhotoFile = "GalleryImageName.png";

class SalonScene : public loadAd {
  public:
    SalonScene(GameContext& game, const AnimalTable& animal);
    ~SalonScene() override;

    // Construction proper, run by the scene classes' create() once the layer is owned (the
    // popups built here keep a checked reference to it). False: the scene is not made.
    bool init();

    // Builds the fixed controls and overlays; called once, at the end of construction.
    void LoadButton();
    // The two waits on promotion panels: each polls its key every 2 s until it is true.
    void moreappCheck();
    void loadBigBanner();
    // The capture's call-back; PATH is not used (the file's place is fixed).
    void onScreenShot(bool succeeded, const std::string& path);

    void onEnter() override;
    void onEntryTransitionEnd() override;

    // --- for tests and tools: what the salon holds ---
    const AnimalTable& animal() const { return animal_; }
    bool busy() const { return busy_; }
    bool challengeMode() const { return challengeMode_; }
    int currentTool() const { return currentTool_; }
    bool toolEnabled(int i) const { return toolEnabled_[i]; }
    bool toolHeld(int i) const { return toolHeld_[i]; }
    loom::Point toolHome(int i) const { return toolHome_[i]; }
    loom::Node* toolButton(int i) const { return toolButtons_[i].get(); }
    loom::Node* hairLayer(HairRole role) const;
    int chosenStyle() const { return chosenStyle_; }
    int chosenColour() const { return chosenColour_; }
    loom::Node* animalRoot() const { return animalRoot_.get(); }
    loom::Timeline* animalTimeline() const { return animalTimeline_.get(); }
    loom::Timeline* expressionTimeline() const { return expressionTimeline_.get(); }
    loom::Node* progressBar() const { return bar_.get(); }
    loom::Node* progressFill() const { return barInner_.get(); }
    loom::Node* homeButton() const { return homeButton_.get(); }
    loom::Node* doneButton() const { return doneButton_.get(); }
    loom::Node* cameraButton() const { return cameraButton_.get(); }
    loom::Node* photoPicture() const { return framePic_.get(); }
    loom::Timeline* photoTimeline() const { return frameTimeline_.get(); }
    LevelUp* rewardPopup() const;
    bool dryerRunning() const { return dryerRunning_; }
    int towelSteps() const { return towelSteps_; }

  private:
    // --- salon_scene.cpp ---
    void lookUpNodes();
    void buildEffects();
    void buildPhotoFrame();
    void buildRewardPopup();
    bool onTouchBegan(const loom::Touch& touch);
    void onTouchMoved(const loom::Touch& touch);
    void onTouchEnded(const loom::Touch& touch);
    void openMoreApps();
    void leaveForHome();
    bool pickUpTool(loom::Point p);
    void recordHomes(int first, int last);
    void highlightTool(int i);
    loom::Point layerPoint(const loom::Touch& touch) const;

    // --- salon_tools.cpp ---
    void toolMoved(loom::Point p);
    bool overHead(const ProgressiveTool& tool, loom::Point p) const;
    void stepTool(const ProgressiveTool& tool);
    void toolLeftHead(const ProgressiveTool& tool);
    bool stageDone(const ProgressiveTool& tool) const;
    void finishStage(const ProgressiveTool& tool);
    void runFinishing(const ProgressiveTool& tool);
    void finishBurst(const ProgressiveTool& tool);
    void startHandShower();
    void startScissors();
    void startStraightener();
    void startShortStraightener();
    void releaseShowTool(int i);
    void showDrop(int i, bool shown);
    void hideAllDrops();
    void changeLayer(HairRole role, int delta);
    void setLayer(HairRole role, int opacity);
    void fadeLayer(HairRole role, double seconds, int opacity);
    void restartStars();
    void restartFinishBurst();

    // --- salon_styling.cpp ---
    void openStyleGrid();
    void touchGrids(loom::Point design);
    void chooseStyle(int n, loom::Node* item);
    void chooseColour(int n, loom::Node* item);
    void endTreatment();
    void judge();
    void takePhoto();
    bool touchFrameButtons(loom::Point design);
    void showControlsAgain();
    void setPicture(loom::Node* node, const std::string& file);

    const AnimalTable& animal_;

    std::shared_ptr<loom::TouchListener> touchListener_;
    loom::WeakNode<exitMenu> exitDialog_;
    loom::WeakNode<loom::Sprite> homeButton_, doneButton_, cameraButton_;
    std::array<loom::NodeRef, kToolCount> toolButtons_;
    std::array<bool, kToolCount> toolEnabled_{};
    std::array<bool, kToolCount> toolHeld_{};
    int currentTool_ = 0;
    std::array<loom::Point, kToolCount> toolHome_{};
    int towelSteps_ = 0;
    bool dryerRunning_ = false;
    bool challengeMode_ = false;
    std::array<loom::NodeRef, kHairRoleCount> hairLayers_;
    loom::NodeRef headBox_;
    loom::NodeRef bar_, barInner_;
    loom::NodeRef styleGrid_, colourGrid_;
    std::array<loom::NodeRef, 2> stylePageButtons_, colourPageButtons_;
    std::array<loom::NodeRef, kGridItems> styleItems_, colourItems_;
    int chosenStyle_ = 0;
    int chosenColour_ = 0;
    loom::NodeRef targetPicture_, targetPictureInner_;
    loom::NodeRef appPromotionButton_;
    loom::NodeRef animalRoot_;
    std::shared_ptr<loom::Timeline> animalTimeline_;
    loom::NodeRef background_;
    std::shared_ptr<loom::Timeline> backgroundTimeline_;
    loom::NodeRef character_;
    std::shared_ptr<loom::Timeline> breathingTimeline_;
    std::shared_ptr<loom::Timeline> expressionTimeline_;
    loom::NodeRef eyeLens_;
    loom::Point lensRest_;
    bool soundLooping_ = false;
    bool busy_ = false;
    loom::NodeRef frameRoot_, framePic_, frameSave_, frameCross_;
    std::shared_ptr<loom::Timeline> frameTimeline_;
    loom::NodeRef rewardPopup_;
    loom::WeakNode<loom::ParticleEmitter> finishBurst_, fingerTrail_, spareBurst_;
    std::array<loom::NodeRef, kToolCount> toolDrops_;  // only tools 0, 1, 3, 4, 7 and 11
    loom::WeakNode<loom::ParticleEmitter> stars_;
};

// Which of the colour bottle's end sounds plays next. One sequence for the whole process, so
// visit after visit the sound changes, while a replayed script (a new process) hears the
// same ones in the same order.
int nextColourEndSound();
// The pick behind it, from a state the caller keeps (the game's starts at 1).
int pickColourEndSound(std::uint32_t& state);

}  // namespace salon
