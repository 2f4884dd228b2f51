// The last third of a visit: the style and colour grids, the end of the treatment, judging
// against the look chosen before, and the photo taken into the salon's frame.

#include <string>

#include "platform/base/log.h"
#include "platform/capture/screen_capture.h"
#include "platform/core/actions.h"
#include "platform/files/user_folders.h"
#include "platform/image/png_decoder.h"
#include "platform/image/texture_cache.h"
#include "platform/store/settings_store.h"
#include "reward/level_up.h"
#include "salon/salon_data_contract.h"
#include "salon/salon_nodes.h"
#include "salon/salon_panels.h"
#include "salon/salon_scene.h"
#include "salon/salon_timings.h"
#include "screens/animations.h"
#include "services/ndk_helper.h"
#include "services/settings_keys.h"

namespace salon {

using namespace salon_names;

namespace {

constexpr int kPageSize = 6;
constexpr loom::Color3 kCrossPressed{190, 190, 190};
constexpr loom::Color3 kCrossPlain{255, 255, 255};

// Page button 0 turns to the second page (items 6 to 11), page button 1 to the first.
void showPage(const std::array<loom::NodeRef, kGridItems>& items, int pageButton) {
    for (int i = 0; i < kGridItems; ++i) {
        const bool onSecondPage = i >= kPageSize;
        if (loom::Node* item = items[i].get()) item->setVisible(onSecondPage == (pageButton == 0));
    }
}

// An item's own visibility is its page's; its grid's is not looked at (the grids' animations
// keep them in or out of reach).
bool reachable(loom::Node* item, loom::Point world) {
    return item && item->visible() && hits(item, world);
}

}  // namespace

void SalonScene::openStyleGrid() {
    animalTimeline_->play(kStyleGridIn, false);
    busy_ = true;
    toolEnabled_[kStyleGridTool] = false;
    run(loom::sequence({
        loom::wait(kGridOpens),
        loom::call([this] { busy_ = false; }),
    }));
}

void SalonScene::touchGrids(loom::Point world) {
    // The page buttons are tested whether shown or not: the grids' animations keep them out
    // of reach until a grid comes in.
    for (int k = 0; k < kGridPageButtons; ++k) {
        if (hits(stylePageButtons_[k].get(), world)) {
            playEffect(kTapSound);
            showPage(styleItems_, k);
        }
        if (hits(colourPageButtons_[k].get(), world)) {
            playEffect(kTapSound);
            showPage(colourItems_, k);
        }
    }
    for (int n = 1; n <= kGridItems; ++n) {
        if (loom::Node* item = styleItems_[n - 1].get(); reachable(item, world))
            chooseStyle(n, item);
        if (loom::Node* item = colourItems_[n - 1].get(); reachable(item, world))
            chooseColour(n, item);
    }
}

void SalonScene::chooseStyle(int n, loom::Node* item) {
    playEffect(kStyleChosenSound);
    busy_ = true;
    item->setScale(kChosenItemScale);
    // The cut hair gives way to the chosen style.
    if (loom::Node* cut = hairLayer(HairRole::Cut)) cut->setVisible(false);
    loom::Node* style = hairLayer(HairRole::Style);
    if (style) style->setVisible(true);
    setPicture(style, stylePicture(animal_.styleFolder, n, 1));
    chosenStyle_ = n;
    restartStars();
    // The grid leaves once the choice has been seen.
    run(loom::sequence({
        loom::wait(kChoiceShown),
        loom::call([this] { animalTimeline_->play(kStyleGridOut, false); }),
        loom::wait(kGridLeaves),
        loom::call([this] { busy_ = false; }),
    }));
}

void SalonScene::chooseColour(int n, loom::Node* item) {
    busy_ = true;
    item->setScale(kChosenItemScale);
    chosenColour_ = n;
    playEffect(kColourChosenSound);
    // The colour goes on the hair, the bottle and the back hair.
    setPicture(hairLayer(HairRole::Colour), stylePicture(animal_.styleFolder, chosenStyle_, n));
    setPicture(toolButtons_[11].get(), numberedPicture(kBottleFolder, n));
    if (animal_.backColourFolder)
        setPicture(hairLayer(HairRole::BackColour), numberedPicture(animal_.backColourFolder, n));
    // The grid leaves; then the bottle is handed over.
    run(loom::sequence({
        loom::wait(kChoiceShown),
        loom::call([this] { animalTimeline_->play(kColourGridOut, false); }),
        loom::wait(kGridLeaves),
        loom::call([this] {
            busy_ = false;
            highlightTool(11);
        }),
    }));
}

// The colour bottle's stage is over: the camera (and the done button) come up, then an
// interstitial and the big banner, during which the salon stays busy.
void SalonScene::endTreatment() {
    busy_ = false;
    // The camera (and in the challenge mode the done button) come up and pulse.
    if (loom::Node* camera = cameraButton_.get()) {
        camera->setScale(1);
        Animations::scaleUpDown(camera, kPulseSeconds, kPulseHigh, kPulseLow);
    }
    if (challengeMode_) {
        if (loom::Node* done = doneButton_.get()) {
            done->setScale(1);
            Animations::scaleUpDown(done, kPulseSeconds, kPulseHigh, kPulseLow);
        }
    }
    // An interstitial, then the big banner, during which the salon stays busy.
    loadInterAd(this, nullptr);
    // A banner closed earlier (the play-mode selection shows one on every entry) has left
    // "BigBannerCross" true; cleared first, the wait below lasts until this banner is closed.
    game().settings().setBool(keys::BigBannerCross, false);
    busy_ = true;
    loadBigBanner();
    if (std::shared_ptr<loom::Node> banner = makeBigBanner(game(), this)) add(banner, kBigBannerZ);
}

void SalonScene::judge() {
    auto& store = game().settings();
    const int targetStyle = store.getInt(keys::StyleNo);
    const int targetColour = store.getInt(keys::HairColour);
    // The controls go; the reward popup takes over.
    if (loom::Node* done = doneButton_.get()) done->stopActions();
    if (loom::Node* camera = cameraButton_.get()) camera->stopActions();
    for (loom::Node* b : {homeButton_.get(), doneButton_.get(), cameraButton_.get()})
        if (b) b->setScale(0);
    hideSoundBtn();
    // Both must match: there is no partial score.
    LevelUp* popup = rewardPopup();
    playEffect(kCompletionSound);
    if (targetStyle == chosenStyle_ && targetColour == chosenColour_) {
        playEffect(kMatchSound);
    } else {
        playEffect(kNoMatchSound);
        if (popup) popup->returncapture();
    }
    // The salon stays busy through the celebration.
    busy_ = true;
    if (popup) popup->showLevel();
    run(loom::sequence({
        loom::wait(kCelebration),
        loom::call([this] { busy_ = false; }),
    }));
}

void SalonScene::takePhoto() {
    disableSceneTouch();
    playEffect(kCameraSound);
    playEffect(kPhotoSound);
    // The photo shows the animal and the salon, not the controls.
    for (loom::Node* b : {doneButton_.get(), homeButton_.get(), cameraButton_.get()})
        if (b) b->setVisible(false);
    hideSoundBtn();
    // So that the photo read back below is the new file, not an earlier one's picture.
    game().textures().purge();
    loom::WeakNode<SalonScene> self(this);
    game().capture().captureNextFrame(kPhotoFile, [self](bool ok, const std::string& path) {
        if (SalonScene* salon = self.get()) salon->onScreenShot(ok, path);
    });
}

void SalonScene::onScreenShot(bool succeeded, const std::string& /*path*/) {
    if (!succeeded) {
        run(loom::sequence({
            loom::wait(kFailedPhotoLock),
            loom::call([this] { enableSceneTouch(); }),
        }));
        return;
    }
    frameTimeline_->play(kFrameIn, false);
    run(loom::sequence({
        loom::wait(kPhotoTouchLock),
        loom::call([this] { enableSceneTouch(); }),
    }));
    // Read from the file itself, never from a cache: every photo has this one name.
    const std::string file = game().writableFolder() + kPhotoFile;
    loom::ImageRef photo = loom::loadPngFile(file);
    auto* pic = dynamic_cast<loom::Sprite*>(framePic_.get());
    if (!photo || !pic) {
        loom::logf("salon: the photo %s cannot be shown", file.c_str());
        return;
    }
    // The photo fills the place the frame's file gives it, whatever the screen's size.
    const loom::Size place = pic->contentSize();
    pic->setImage(photo);
    if (place.width > 0 && place.height > 0) pic->setContentSize(place);
}

bool SalonScene::touchFrameButtons(loom::Point world) {
    if (hits(frameSave_.get(), world)) {
        showControlsAgain();
        frameTimeline_->play(kFrameOut, false);
        playEffect(kSaveSound);
        SendMessageWithParams("savePhoto");
        return true;
    }
    if (loom::Node* cross = frameCross_.get(); cross && hits(cross, world)) {
        cross->run(loom::spawn({
            loom::sequence({
                loom::scaleTo(kCrossPress, 1.0f),
                loom::scaleTo(kCrossPress, 1.2f),
            }),
            loom::sequence({
                loom::tintTo(kCrossPress, kCrossPressed),
                loom::tintTo(kCrossPress, kCrossPlain),
            }),
        }));
        showControlsAgain();
        frameTimeline_->play(kFrameOut, false);
        return true;
    }
    return false;
}

void SalonScene::showControlsAgain() {
    if (loom::Node* home = homeButton_.get()) home->setVisible(true);
    if (loom::Node* camera = cameraButton_.get()) camera->setVisible(true);
    if (challengeMode_)
        if (loom::Node* done = doneButton_.get()) done->setVisible(true);
    showSoundBtn();
}

void SalonScene::setPicture(loom::Node* node, const std::string& file) {
    if (!node) return;
    auto* sprite = dynamic_cast<loom::Sprite*>(node);
    if (!sprite) {
        loom::logf("salon: \"%s\" cannot show %s: it is not a picture", node->name().c_str(),
                   file.c_str());
        return;
    }
    if (loom::ImageRef image = game().textures().loadNamed(file))
        sprite->setImage(std::move(image));
}

}  // namespace salon
