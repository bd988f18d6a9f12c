// The sound table: loaded, then keys played through the recording engine.
#include "FuzzSupport.h"

#include "device/SoundMgr.h"
#include "engine/render/AudioEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzsupport::quietLog(), true);
    (void)ready;
    SoundMgr& sound = SoundMgr::shared();
    // The manager is shared between runs; without the reset, sounds of an earlier table could
    // answer for this one.
    sound.resetForTest();
    fuzzsupport::AssetRoot::shared().write("sound/sound.json", fuzzsupport::bytesOf(data, size));
    sound.loadSound();
    for (const char* key : {"mainMusic", "btnClick", "award", ""}) {
        (void)sound.getSoundPath(key);
        sound.playEffect(key);
    }
    sound.playMusic("mainMusic", true);
    sound.stopMusic();
    // The cast is unchecked, so the shared engine must be the recording one here. Clearing it
    // keeps the record from growing with every run.
    static_cast<eng::RecordingAudioEngine&>(eng::AudioEngine::shared()).clear();
    return 0;
}
