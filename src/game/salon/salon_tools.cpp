// The tool stages: what a held tool does on each move event, how a progressive stage
// finishes and hands on the next tool, and the three one-touch shows.

#include <cstdint>
#include <string>

#include "platform/base/log.h"
#include "platform/core/actions.h"
#include "salon/salon_data_contract.h"
#include "salon/salon_nodes.h"
#include "salon/salon_scene.h"
#include "salon/salon_timings.h"

namespace salon {

using namespace salon_names;

namespace {

constexpr int kHandShower = 5;
constexpr int kScissors = 6;
constexpr int kStraightener = 9;
constexpr int kComb = 4;
constexpr int kColourBottle = 11;

constexpr double kHandShowerSeconds = 5.0;  // the water fades in while the shower runs
constexpr double kWaterFadesOut = 1.0;
constexpr double kScissorSeconds = 4.0;
constexpr double kStraightenerPass = 2.0;  // each of the long show's two passes
constexpr double kStraightenerBreath = 0.5;
constexpr double kShortStraightenerPass = 4.0;
constexpr double kShortStraightenerRest = 1.0;

}  // namespace

void SalonScene::toolMoved(loom::Point world) {
    const int c = currentTool_;
    if (!toolHeld_[c]) return;
    // Before anything else the tool sits at the finger.
    loom::Node* button = toolButtons_[c].get();
    if (button && button->parent()) button->setPosition(button->parent()->toNodeSpace(world));

    if (const ProgressiveTool* tool = animal_.progressiveTool(c)) {
        if (overHead(*tool, world))
            stepTool(*tool);
        else
            toolLeftHead(*tool);
        return;
    }
    // The one-touch tools start their show on the first contact of the finger.
    if (!hits(headBox_.get(), world)) return;
    if (c == kHandShower) startHandShower();
    if (c == kScissors) startScissors();
    if (c == kStraightener) {
        if (animal_.straightener == StraightenerShow::Long)
            startStraightener();
        else
            startShortStraightener();
    }
}

bool SalonScene::overHead(const ProgressiveTool& tool, loom::Point world) const {
    if (tool.test == HitTest::FingerInHead) return hits(headBox_.get(), world);
    const loom::Rect head = worldBox(headBox_.get());
    const loom::Rect held = worldBox(toolButtons_[tool.index].get());
    return !head.empty() && !held.empty() && head.intersects(held);
}

void SalonScene::stepTool(const ProgressiveTool& tool) {
    // The progress bar and the tool's drop show while it works.
    if (loom::Node* bar = bar_.get()) bar->setVisible(true);
    showDrop(tool.index, true);
    if (stageDone(tool)) {
        finishStage(tool);
        return;
    }
    // The working sound starts once per stay over the animal.
    switch (tool.soundKind) {
        case WorkingSound::Looping:
            if (!soundLooping_) {
                soundLooping_ = true;
                playEffect(tool.workingSound, true);
            }
            break;
        case WorkingSound::EveryThirtieth:
            if (++towelSteps_ % kTowelSoundEvery == 0) playEffect(tool.workingSound, false);
            break;
        case WorkingSound::LoopingWithHair:
            if (!dryerRunning_) {
                dryerRunning_ = true;
                soundLooping_ = true;
                playEffect(tool.workingSound, true);
                expressionTimeline_->play(kHairMoving, true);
            }
            break;
    }
    for (const LayerStep& s : tool.steps) changeLayer(s.role, s.delta);
    if (loom::Node* fill = barInner_.get()) fill->setScaleX(fill->scaleX() + tool.fillStep);
}

void SalonScene::toolLeftHead(const ProgressiveTool& tool) {
    showDrop(tool.index, false);
    if (tool.soundKind == WorkingSound::EveryThirtieth) {
        towelSteps_ = 0;
        return;
    }
    soundLooping_ = false;
    stopAllEffect();
    if (tool.soundKind == WorkingSound::LoopingWithHair && dryerRunning_) {
        // Once, as the dryer leaves: replaying it on every move outside would hold the
        // animal on the animation's first frame.
        expressionTimeline_->play(kHairStill, false);
        dryerRunning_ = false;
    }
}

bool SalonScene::stageDone(const ProgressiveTool& tool) const {
    using Kind = StageLimit::Kind;
    const StageLimit& limit = tool.limit;
    if (limit.kind != Kind::FillAtLeast) {
        if (loom::Node* layer = hairLayer(limit.role)) {
            const float opacity = static_cast<float>(layer->opacity());
            return limit.kind == Kind::LayerAbove ? opacity > limit.limit : opacity <= limit.limit;
        }
    }
    // The fill decides; it also stands in for a deciding layer the data file lacks, so that
    // the visit can go on.
    const float full = limit.kind == Kind::FillAtLeast ? limit.limit : 1.0f;
    loom::Node* fill = barInner_.get();
    return !fill || fill->scaleX() >= full;
}

void SalonScene::finishStage(const ProgressiveTool& tool) {
    const int c = tool.index;
    // The bar goes and the layers take their end values.
    soundLooping_ = false;
    if (loom::Node* bar = bar_.get()) bar->setVisible(false);
    if (loom::Node* fill = barInner_.get()) fill->setScaleX(0);
    showDrop(c, false);
    for (const LayerValue& v : tool.endValues) setLayer(v.role, v.opacity);
    stopAllEffect();
    // The rest of this touch then does nothing.
    toolEnabled_[c] = false;
    toolHeld_[c] = false;
    loom::Node* button = toolButtons_[c].get();
    if (button) button->setRotation(0);
    // The animal reacts, and the tool flies home.
    expressionTimeline_->play(kExpression, false);
    restartStars();
    if (button) button->run(loom::moveTo(kFlyHome, toolHome_[c]));
    // Then the finish burst, its sound and the next tool, on their timeline.
    runFinishing(tool);
}

void SalonScene::runFinishing(const ProgressiveTool& tool) {
    const int c = tool.index;
    const ProgressiveTool* t = &tool;  // the animal table outlives the scene
    if (c == kComb) {
        // The comb closes the first set of buttons and brings in the second.
        run(loom::sequence({
            loom::wait(kFinishBurstDelay),
            loom::call([this, t] { finishBurst(*t); }),
            loom::wait(kNextToolDelay),
            loom::call([this] { animalTimeline_->play(kFirstSetOut, false); }),
            loom::wait(kSetLeaves),
            loom::call([this] { animalTimeline_->play(kSecondSetIn, false); }),
            loom::wait(kSecondSetArrives),
            loom::call([this] {
                recordHomes(5, 9);
                highlightTool(5);
            }),
        }));
        return;
    }
    run(loom::sequence({
        loom::wait(kFinishBurstDelay),
        loom::call([this, t] { finishBurst(*t); }),
        loom::wait(kNextToolDelay),
        loom::call([this, c] {
            if (c == kColourBottle)
                endTreatment();
            else
                highlightTool(c + 1);
        }),
    }));
}

void SalonScene::finishBurst(const ProgressiveTool& tool) {
    restartFinishBurst();
    if (tool.index == kColourBottle) {
        playEffect(colourEndSound(nextColourEndSound()));
        return;
    }
    if (tool.endSound) playEffect(tool.endSound);
}

void SalonScene::releaseShowTool(int i) {
    toolEnabled_[i] = false;
    toolHeld_[i] = false;
}

void SalonScene::startHandShower() {
    releaseShowTool(kHandShower);
    animalTimeline_->play(kHandShowerShow, false);
    fadeLayer(HairRole::Water, kHandShowerSeconds, 255);
    fadeLayer(HairRole::BackWater, kHandShowerSeconds, 255);
    playEffect(kHandShowerSound, true);
    run(loom::sequence({
        loom::wait(kHandShowerSeconds),
        loom::call([this] {
            stopAllEffect();
            restartStars();
            expressionTimeline_->play(kExpression, false);
            playEffect(kHandShowerEndSound);
        }),
        loom::wait(kFinishBurstDelay),
        loom::call([this] {
            restartFinishBurst();
            fadeLayer(HairRole::Water, kWaterFadesOut, 0);
            fadeLayer(HairRole::BackWater, kWaterFadesOut, 0);
        }),
        loom::wait(kShowNextToolDelay),
        loom::call([this] { highlightTool(kScissors); }),
    }));
}

void SalonScene::startScissors() {
    releaseShowTool(kScissors);
    if (loom::Node* button = toolButtons_[kScissors].get()) {
        button->setVisible(false);
        button->setPosition(toolHome_[kScissors]);
    }
    animalTimeline_->play(animal_.scissorShow, false);
    playEffect(kScissorSound, true);
    run(loom::sequence({
        loom::wait(kScissorSeconds),
        loom::call([this] {
            loom::Node* cut = hairLayer(HairRole::Cut);
            setPicture(cut, animal_.cutPicture);
            if (cut && animal_.cutLayerAfterCut) cut->setPosition(*animal_.cutLayerAfterCut);
            stopAllEffect();
            if (loom::Node* button = toolButtons_[kScissors].get()) button->setVisible(true);
            expressionTimeline_->play(kExpression, false);
            restartStars();
            playEffect(kScissorEndSound);
        }),
        loom::wait(kFinishBurstDelay),
        loom::call([this] { restartFinishBurst(); }),
        loom::wait(kShowNextToolDelay),
        loom::call([this] { highlightTool(7); }),
    }));
}

// Cat, lion and tiger: two passes, the second clearing curl B (or curl A again).
void SalonScene::startStraightener() {
    releaseShowTool(kStraightener);
    animalTimeline_->play(kStraightenerShow, false);
    playEffect(kStraightenerSound, true);
    run(loom::sequence({
        loom::wait(kStraightenerPass),
        loom::call([this] {
            stopAllEffect();
            setLayer(HairRole::CurlA, 0);
            playEffect(kStraightenerEnd2Sound);
        }),
        loom::wait(kStraightenerBreath),
        loom::call([this] { playEffect(kStraightenerSound, true); }),
        loom::wait(kStraightenerPass),
        loom::call([this] {
            stopAllEffect();
            restartStars();
            setLayer(hairLayer(HairRole::CurlB) ? HairRole::CurlB : HairRole::CurlA, 0);
            playEffect(kStraightenerEnd1Sound);
        }),
        loom::wait(kShowNextToolDelay),
        loom::call([this] { restartFinishBurst(); }),
        loom::wait(kSetLeaves),
        loom::call([this] { animalTimeline_->play(kSecondSetOut, false); }),
        loom::wait(kSetLeaves),
        loom::call([this] { animalTimeline_->play(kThirdSetIn, false); }),
        loom::wait(kThirdSetArrives),
        loom::call([this] { highlightTool(kStyleGridTool); }),
    }));
}

// The giraffe: one long pass over its single curl layer.
void SalonScene::startShortStraightener() {
    releaseShowTool(kStraightener);
    animalTimeline_->play(kStraightenerShow, false);
    playEffect(kStraightenerSound, true);
    run(loom::sequence({
        loom::wait(kShortStraightenerPass),
        loom::call([this] {
            stopAllEffect();
            setLayer(HairRole::CurlA, 0);
            playEffect(kStraightenerEnd2Sound);
        }),
        loom::wait(kShortStraightenerRest),
        loom::call([this] {
            stopAllEffect();
            restartStars();
        }),
        loom::wait(kShowNextToolDelay),
        loom::call([this] { restartFinishBurst(); }),
        loom::wait(kSetLeaves),
        loom::call([this] { animalTimeline_->play(kSecondSetOut, false); }),
        loom::wait(kSetLeaves),
        loom::call([this] { animalTimeline_->play(kThirdSetIn, false); }),
        loom::wait(kThirdSetArrives),
        loom::call([this] { highlightTool(kStyleGridTool); }),
    }));
}

void SalonScene::showDrop(int i, bool shown) {
    if (loom::Node* drop = toolDrops_[i].get()) drop->setVisible(shown);
}

void SalonScene::hideAllDrops() {
    for (int i = 0; i < kToolCount; ++i) showDrop(i, false);
}

void SalonScene::changeLayer(HairRole role, int delta) {
    if (loom::Node* layer = hairLayer(role)) layer->setOpacity(layer->opacity() + delta);
}

void SalonScene::setLayer(HairRole role, int opacity) {
    if (loom::Node* layer = hairLayer(role)) layer->setOpacity(opacity);
}

void SalonScene::fadeLayer(HairRole role, double seconds, int opacity) {
    if (loom::Node* layer = hairLayer(role)) layer->run(loom::fadeTo(seconds, opacity));
}

void SalonScene::restartStars() {
    if (loom::ParticleEmitter* stars = stars_.get()) stars->restart();
}

void SalonScene::restartFinishBurst() {
    if (loom::ParticleEmitter* burst = finishBurst_.get()) burst->restart();
}

int pickColourEndSound(std::uint32_t& state) {
    // Written out rather than left to <random>'s distributions, whose picks differ between
    // standard libraries (the phone's is not the desktop's), so a recorded session replays
    // the same everywhere. It gives the sequence the desktop build has always played: the
    // minimal standard generator, its outputs split into kColourEndSounds equal runs and the
    // few past the last whole run drawn again.
    constexpr std::uint32_t kModulus = 2147483647u;  // 2^31 - 1
    constexpr std::uint32_t kSpan = kModulus - 2;    // largest output less the smallest
    constexpr auto kSounds = static_cast<std::uint32_t>(kColourEndSounds);
    constexpr std::uint32_t kRun = kSpan / kSounds;
    std::uint32_t drawn = 0;
    do {
        state = static_cast<std::uint32_t>(std::uint64_t{state} * 48271u % kModulus);
        drawn = state - 1;
    } while (drawn >= kRun * kSounds);
    return static_cast<int>(drawn / kRun);
}

int nextColourEndSound() {
    static std::uint32_t state = 1;
    return pickColourEndSound(state);
}

}  // namespace salon
