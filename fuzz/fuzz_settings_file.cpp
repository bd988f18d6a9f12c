// The configuration values file ("config/settings.json").
#include "FuzzSupport.h"

#include "data/ConfigValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzzsupport::quietLog();
        ::unsetenv("PAIRLINK_DB_KEY");
        return true;
    }();
    (void)ready;
    fuzzsupport::AssetRoot::shared().write("config/settings.json", fuzzsupport::bytesOf(data, size));
    ConfigValues& config = ConfigValues::shared();
    // A refused file is a fine answer. A load that reports success must leave a key phrase that
    // passes the program's own check, or the run traps.
    if (config.load() && !ConfigValues::isValidKeyPhrase(config.getDbKeyPhrase())) __builtin_trap();
    return 0;
}
