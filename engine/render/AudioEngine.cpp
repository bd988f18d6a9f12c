/*
 * Hands out the installed audio engine, or a built-in recorder when there is none. The recorder
 * plays nothing: each call becomes a text line through note, while a flag and a counter supply the
 * answers callers expect.
 */
#include "engine/render/AudioEngine.h"

namespace eng {

namespace {
RecordingAudioEngine& builtIn() {
    static RecordingAudioEngine engine;
    return engine;
}
AudioEngine* g_engine = nullptr;
} // namespace

AudioEngine& AudioEngine::shared() { return g_engine ? *g_engine : builtIn(); }
void AudioEngine::install(AudioEngine* engine) { g_engine = engine; }

// At 8192 lines the erase leaves the newest 4095, and the new line makes 4096.
void RecordingAudioEngine::note(std::string call) {
    // Dropping the older half at once keeps the cost of a call constant on average.
    if (m_calls.size() >= 2 * kKeptCalls) m_calls.erase(m_calls.begin(), m_calls.end() - (kKeptCalls - 1));
    m_calls.push_back(std::move(call));
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    note("playBackgroundMusic " + path + (loop ? " loop" : ""));
    m_musicPlaying = true;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    note(releaseData ? "stopBackgroundMusic release" : "stopBackgroundMusic");
    m_musicPlaying = false;
}

// Pausing and resuming leave m_musicPlaying alone, so paused music still counts as playing.
void RecordingAudioEngine::pauseBackgroundMusic() { note("pauseBackgroundMusic"); }
void RecordingAudioEngine::resumeBackgroundMusic() { note("resumeBackgroundMusic"); }

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    // Ids start at 1 because 0 tells the caller that an effect cannot play.
    const unsigned id = m_nextId++;
    note("playEffect " + path + (loop ? " loop" : "") + " -> " + std::to_string(id));
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) { note("stopEffect " + std::to_string(id)); }
void RecordingAudioEngine::pauseAllEffects() { note("pauseAllEffects"); }
void RecordingAudioEngine::resumeAllEffects() { note("resumeAllEffects"); }
void RecordingAudioEngine::stopAllEffects() { note("stopAllEffects"); }

} // namespace eng
