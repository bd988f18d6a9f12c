/*
 * Keeps one process-wide device pointer and substitutes a built-in device while none is installed.
 */
#include "engine/render/Device.h"

#include "engine/core/Log.h"

namespace eng {

namespace {

class NullDevice final : public Device {
public:
    int getLanguage() const override { return English; }
    bool openUrl(const std::string& url) override {
        Log::printf("Device openUrl: no browser here for %s", url.c_str());
        return false;
    }
};

NullDevice& nullDevice() {
    static NullDevice d;
    return d;
}
Device* g_device = nullptr;

} // namespace

// Chosen anew on each call; a reference kept across `install` still names the former device.
Device& Device::shared() { return g_device ? *g_device : nullDevice(); }
void Device::install(Device* device) { g_device = device; }

} // namespace eng
