#pragma once

#include <json/value.h>

#include <string>

/// The one door to the audio engine. Sounds are named by key; the table
/// "sound/sound.json" maps each key to a file. At most one music track is
/// started until it is stopped, and nothing plays while the player's sound
/// switch is off. Created on first use, never destroyed.
class SoundMgr final {
public:
    static SoundMgr& shared();
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    /// Reads the sound table. A missing or damaged table is logged and leaves
    /// every key silent.
    void loadSound();
    /// The file under the key; empty when the table lacks it.
    std::string getSoundPath(const std::string& key) const;

    /// The player's sound switch (the settings store).
    bool getSoundOn() const;
    /// Stores the switch (and flushes the settings); on starts "mainMusic",
    /// off stops the music.
    void setSoundOn(bool on);

    /// Starts the key's track unless the switch is off, the key has no file or
    /// a track already plays: to change tracks, stop the current one first.
    void playMusic(const std::string& key, bool loop);
    /// Stops the music and forgets it was playing; the loaded track is kept.
    void stopMusic();
    /// Pauses the music and every effect.
    void pauseMusic();
    /// Resumes the music if one was started and not stopped; resumes every effect.
    void resumeMusic();
    bool isMusicPlaying() const { return m_musicPlaying; }

    /// Plays the key's file once; answers the audio engine's effect id, or 0
    /// when nothing was started (switch off, key without a file).
    unsigned playEffect(const std::string& key);

    /// Back to the state at construction: no table, no music (tests).
    void resetForTest();

private:
    SoundMgr() = default;

    Json::Value m_sounds;         ///< sound key -> file path; null until loaded
    bool m_musicPlaying = false;  ///< a track was started and not stopped since
};
