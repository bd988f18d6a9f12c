/*
 * Resolves sound keys through a JSON table and plays them on the audio engine, reading the
 * player's switch from ResMgr before each start. One flag, m_musicPlaying, decides both whether a
 * new track may start and whether a resume reaches the music. Until loadSound has filled the
 * table, keys resolve to empty paths and start nothing.
 */
#include "device/SoundMgr.h"

#include "data/ResMgr.h"
#include "device/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/render/AudioEngine.h"

SoundMgr& SoundMgr::shared() {
    static SoundMgr* instance = new SoundMgr();
    return *instance;
}

void SoundMgr::loadSound() {
    std::string errors;
    if (JsonAsset::load("sound/sound.json", m_sounds, errors)) return;
    eng::Log::write("Failed to parse sound json");
    // Drops one trailing newline from the reader's messages; the empty check must come first
    // because back() needs a character.
    if (!errors.empty() && errors.back() == '\n') errors.pop_back();
    eng::Log::write(errors);
}

std::string SoundMgr::getSoundPath(const std::string& key) const { return JsonAsset::memberString(m_sounds, key); }

bool SoundMgr::getSoundOn() const { return ResMgr::shared().getSoundEnable(); }

void SoundMgr::setSoundOn(bool on) {
    // Stored first because playMusic reads the switch again and would refuse to start while it is
    // still off.
    ResMgr::shared().setSoundEnable(on);
    if (on) {
        playMusic("mainMusic", true);
    } else {
        stopMusic();
    }
}

void SoundMgr::playMusic(const std::string& key, bool loop) {
    const std::string path = getSoundPath(key);
    if (!getSoundOn() || path.empty() || m_musicPlaying) return;
    m_musicPlaying = true;
    eng::AudioEngine::shared().playBackgroundMusic(path, loop);
}

void SoundMgr::stopMusic() {
    m_musicPlaying = false;
    eng::AudioEngine::shared().stopBackgroundMusic(false);
}

void SoundMgr::pauseMusic() {
    // m_musicPlaying stays set, which tells resumeMusic that there is a track to continue.
    eng::AudioEngine::shared().pauseBackgroundMusic();
    eng::AudioEngine::shared().pauseAllEffects();
}

void SoundMgr::resumeMusic() {
    // A stopped track stays stopped across a trip to the background.
    if (m_musicPlaying) eng::AudioEngine::shared().resumeBackgroundMusic();
    eng::AudioEngine::shared().resumeAllEffects();
}

unsigned SoundMgr::playEffect(const std::string& key) {
    if (!getSoundOn()) return 0;
    const std::string path = getSoundPath(key);
    if (path.empty()) return 0;
    return eng::AudioEngine::shared().playEffect(path, false);
}

void SoundMgr::resetForTest() {
    m_sounds = Json::Value();
    // Clears only this object's state; the engine is not told to stop.
    m_musicPlaying = false;
}
