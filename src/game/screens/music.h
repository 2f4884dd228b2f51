#pragma once
// The sound player every screen carries: background music, effects and the on-screen sound
// button. Not a node: each screen has its own, built with the screen, and all of them drive
// the game's one audio service, whose music outlives scene changes.
//
// The music switch lives in two places that always agree: musicOn here and "soundState" in
// the store. Turning the music off only sets the volume to 0, so turning it on again resumes
// where the track has got to; music that was never started stays silent until a screen calls
// playbackGroundMusic again.

#include <memory>
#include <string>

#include "platform/audio/audio_service.h"
#include "platform/base/geometry.h"
#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/image/texture_cache.h"
#include "platform/store/settings_store.h"
#include "services/data_contract.h"
#include "services/game_context.h"

class Music {
  public:
    // Takes "soundState" and "effectState" from GAME's store and sets the music volume to
    // match.
    explicit Music(GameContext& game);
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // The sound button's two pictures, for the data contracts.
    static void declareData(DataContracts& out);

    // Plays FILE as looping background music, if the music is on.
    void playbackGroundMusic(const std::string& file);
    // 0 .. 1.
    void setbackGroundMusicVolume(float volume);
    // Pitch 1, pan 0, gain 1, whatever the music switch says: effects are always heard.
    void playEffect(const std::string& file, bool loop = false);
    void stopAllEffect();

    // Adds the sound button to LAYER at POSITION (layer space) in its own menu, z-order 1.
    void addSoundButton(loom::Point position, loom::Node* layer);
    void addSoundButton(float x, float y, loom::Node* layer) { addSoundButton({x, y}, layer); }
    // The button's tap handler: toggles only for this player's own button.
    void menuSoundCallback(loom::Node* sender);
    // Pulses the button; switches the music unless the touch lock is closed.
    void toggleSound();
    // Visible and tappable / hidden and untappable; nothing without a sound button.
    void showSoundBtn();
    void hideSoundBtn();

    bool musicOn() const { return musicOn_; }
    bool effectsOn() const { return effectsOn_; }
    loom::ImageMenuItem* soundButton() const { return soundButton_.get(); }
    loom::Menu* soundMenu() const { return soundMenu_.get(); }

  private:
    bool musicOn_ = false;
    bool effectsOn_ = false;
    loom::WeakNode<loom::ImageMenuItem> soundButton_;
    loom::WeakNode<loom::Menu> soundMenu_;
    loom::SettingsStore& settings_;
    loom::AudioService& audio_;
    loom::TextureCache& pictures_;
    // Cleared when this player goes, so a button that outlives it (added to another
    // screen's layer) never calls into a dead player.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
