/*
 * Plays music and effects through the game's audio service and runs the button that mutes the
 * music. The on/off state is read from the settings at construction and cached in each object. A
 * toggle updates the cache, the store, the volume and the button picture together, but another
 * object already built keeps its own cached state.
 */
#include "screens/music.h"

#include "platform/audio/audio_service.h"
#include "platform/core/actions.h"
#include "platform/core/ease.h"
#include "platform/image/texture_cache.h"
#include "services/settings_keys.h"

namespace {

constexpr const char* kSoundOnPicture = "soundOn.png";
constexpr const char* kSoundOffPicture = "soundOff.png";
constexpr double kPulseSeconds = 0.2;
constexpr float kPulseScale = 0.8f;

const char* pictureName(bool musicOn) {
    return musicOn ? kSoundOnPicture : kSoundOffPicture;
}

}  // namespace

Music::Music(GameContext& game)
    : settings_(game.settings()), audio_(game.audio()), pictures_(game.textures()) {
    // Read without a default on purpose: a store that never had it reads as music off.
    musicOn_ = settings_.getBool(keys::soundState);
    effectsOn_ = settings_.getBool(keys::effectState);
    // Applied at once, so building any object of this class sets the game's music volume to 0 or
    // 1.
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

void Music::declareData(DataContracts& out) {
    out.pictures.push_back(kSoundOnPicture);
    out.pictures.push_back(kSoundOffPicture);
}

Music::~Music() {
    *alive_ = false;
}

void Music::playbackGroundMusic(const std::string& file) {
    // While music is off the file is not started, and toggleSound later changes only the volume.
    if (musicOn_) audio_.playMusic(file, true);
}

void Music::setbackGroundMusicVolume(float volume) {
    audio_.setMusicVolume(volume);
}

void Music::playEffect(const std::string& file, bool loop) {
    loom::EffectOptions options;
    options.pitch = 1.0f;
    options.pan = 0.0f;
    options.gain = 1.0f;
    options.loop = loop;
    audio_.playEffect(file, options);
}

void Music::stopAllEffect() {
    audio_.stopAllEffects();
}

void Music::addSoundButton(loom::Point position, loom::Node* layer) {
    if (!layer) return;
    loom::ImageRef look = pictures_.loadNamed(pictureName(musicOn_));
    // The button can outlive this object, so its callback carries a copy of alive_, which the
    // destructor sets to false; a late tap then does nothing.
    auto item = std::make_shared<loom::ImageMenuItem>(look, look,
                                                      [this, alive = alive_](loom::Node* sender) {
                                                          if (*alive) menuSoundCallback(sender);
                                                      });
    item->setPosition(position);
    soundButton_ = item;
    auto menu = std::make_shared<loom::Menu>(std::vector{item});
    menu->setPosition(0, 0);
    soundMenu_ = menu;
    layer->add(menu, 1);
}

void Music::menuSoundCallback(loom::Node* sender) {
    // Without the null test, a null sender would match a button that is gone.
    if (sender && sender == soundButton_.get()) toggleSound();
}

void Music::toggleSound() {
    loom::ImageMenuItem* button = soundButton_.get();
    const bool touchOpen = settings_.getBool(keys::touchState, true);
    if (button) {
        // Shrinks to 0.8 and back within 0.4 s, even when the lock below stops the toggle.
        button->run(loom::sequence({
            loom::cubicInOut(loom::scaleTo(kPulseSeconds, kPulseScale)),
            loom::cubicInOut(loom::scaleTo(kPulseSeconds, 1.0f)),
        }));
    }
    // The menu takes taps by itself, apart from the scene's touch handling, so the lock is
    // checked here.
    if (!touchOpen) return;
    // With music on, a tap stores false, sets volume 0 and shows soundOff.png.
    musicOn_ = !musicOn_;
    settings_.setBool(keys::soundState, musicOn_);
    setbackGroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
    if (button) {
        loom::ImageRef look = pictures_.loadNamed(pictureName(musicOn_));
        button->setNormalImage(look);
        button->setPressedImage(look);
    }
}

void Music::showSoundBtn() {
    if (loom::Menu* menu = soundMenu_.get()) {
        menu->setVisible(true);
        menu->setEnabled(true);
    }
}

// The menu stays in its layer, so showSoundBtn can bring it back.
void Music::hideSoundBtn() {
    if (loom::Menu* menu = soundMenu_.get()) {
        menu->setVisible(false);
        menu->setEnabled(false);
    }
}
