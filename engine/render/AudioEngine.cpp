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

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_calls.push_back("playBackgroundMusic " + path + (loop ? " loop" : ""));
    m_musicPlaying = true;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    m_calls.push_back(releaseData ? "stopBackgroundMusic release" : "stopBackgroundMusic");
    m_musicPlaying = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() { m_calls.push_back("pauseBackgroundMusic"); }
void RecordingAudioEngine::resumeBackgroundMusic() { m_calls.push_back("resumeBackgroundMusic"); }

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    const unsigned id = m_nextId++;
    m_calls.push_back("playEffect " + path + (loop ? " loop" : "") + " -> " + std::to_string(id));
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) { m_calls.push_back("stopEffect " + std::to_string(id)); }
void RecordingAudioEngine::pauseAllEffects() { m_calls.push_back("pauseAllEffects"); }
void RecordingAudioEngine::resumeAllEffects() { m_calls.push_back("resumeAllEffects"); }
void RecordingAudioEngine::stopAllEffects() { m_calls.push_back("stopAllEffects"); }

} // namespace eng
