/*
 * Plays music and sound effects through SDL2_mixer, loading each file on first use and keeping it
 * in a map by the path it was asked for. The engine owns the loaded music and chunks: chunks stay
 * until destruction, while music can also be released when it is stopped. Effects run on mixer
 * channels, and a map from channel to effect id lets a caller stop one effect without touching a
 * later one on the same channel. An instance comes from open, which starts the audio subsystem
 * that the destructor shuts down.
 */
#include "engine/sdl/SdlAudioEngine.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace eng::sdl {

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::printf("SdlAudioEngine open: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // 44.1 kHz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::printf("SdlAudioEngine open: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Up to 16 effects can sound at once; music does not use these channels.
    Mix_AllocateChannels(16);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback stops before the data it reads is freed, and the data is freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [p, m] : m_music) Mix_FreeMusic(m);
    for (auto& [p, c] : m_chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* music = nullptr;
    if (auto it = m_music.find(path); it != m_music.end()) {
        music = it->second;
    } else {
        const std::string full = FileUtils::shared().fullPathFor(path);
        if (full.empty()) {
            Log::printf("SdlAudioEngine playBackgroundMusic: file not found %s", path.c_str());
            return;
        }
        music = Mix_LoadMUS(full.c_str());
        if (!music) {
            Log::printf("SdlAudioEngine playBackgroundMusic %s: %s", path.c_str(), Mix_GetError());
            return;
        }
        m_music.emplace(path, music);
    }
    // The count means different things in the two mixer calls: for music 1 is a single play, while
    // for effects in playEffect 0 is a single play. -1 repeats without end in both.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::printf("SdlAudioEngine playBackgroundMusic %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) {
        // The map must be emptied along with the frees, or the next play of the same path would
        // find a dangling pointer.
        for (auto& [p, m] : m_music) Mix_FreeMusic(m);
        m_music.clear();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }
void SdlAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }
// The mixer counts paused music as playing, hence the second test.
bool SdlAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = nullptr;
    if (auto it = m_chunks.find(path); it != m_chunks.end()) {
        chunk = it->second;
    } else {
        const std::string full = FileUtils::shared().fullPathFor(path);
        if (full.empty()) {
            Log::printf("SdlAudioEngine playEffect: file not found %s", path.c_str());
            return 0;
        }
        chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            Log::printf("SdlAudioEngine playEffect %s: %s", path.c_str(), Mix_GetError());
            return 0;
        }
        m_chunks.emplace(path, chunk);
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the effect is dropped
    const unsigned id = m_nextId++;
    // 0 is the answer for an effect that did not start, so the counter skips it when it wraps
    // round.
    if (m_nextId == 0) m_nextId = 1;
    m_channelEffect[channel] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    for (auto& [channel, effect] : m_channelEffect) {
        // A channel reused by a later effect carries that effect's id.
        if (effect == id) {
            // The effect may have ended by itself, leaving its id in the map with nothing to halt.
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            effect = 0;
            return;
        }
    }
}

void SdlAudioEngine::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioEngine::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }

} // namespace eng::sdl
