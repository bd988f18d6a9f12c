#pragma once

#include <string>
#include <vector>

namespace eng {

/// Background music and sound effects. Paths are relative to the asset roots;
/// a file is loaded on its first play. The SDL_mixer backend plays for real;
/// the recording backend (installed by default) only notes the calls.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    /// The installed engine; never null.
    static AudioEngine& shared();
    /// Installs `engine` (not owned; it must outlive its installation), or the
    /// built-in recording engine again when null.
    static void install(AudioEngine* engine);

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    /// Stops the music; the loaded data is kept unless `releaseData`.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    /// Starts an effect; returns its id (never 0), or 0 when it cannot play.
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    /// Stops the effect `id`; an id that has finished is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

/// Notes every call as one line ("playEffect sound/btn.wav", "stopEffect 3",
/// "playBackgroundMusic sound/main.ogg loop", ...), for tests and headless runs.
/// It keeps the most recent calls only: at least kKeptCalls of them, never
/// more than twice that, so a long headless run does not grow without bound.
class RecordingAudioEngine final : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    const std::vector<std::string>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    static constexpr size_t kKeptCalls = 4096;

private:
    void note(std::string call);

    std::vector<std::string> m_calls;
    bool m_musicPlaying = false;
    unsigned m_nextId = 1;
};

} // namespace eng
