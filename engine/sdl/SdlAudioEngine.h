#pragma once

#include "engine/render/AudioEngine.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng::sdl {

/// Music and effects through SDL2_mixer.
class SdlAudioEngine final : public AudioEngine {
public:
    /// Opens the audio device; null and one log line when there is none.
    static std::unique_ptr<SdlAudioEngine> open();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

private:
    SdlAudioEngine() = default;

    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<int, unsigned> m_channelEffect;  ///< channel -> id of the effect started on it
    unsigned m_nextId = 1;
};

} // namespace eng::sdl
