// The language file: loaded as the start-up does, then texts looked up.
#include "FuzzSupport.h"

#include "device/LangUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzsupport::quietLog(), true);
    (void)ready;
    LangUtils& lang = LangUtils::shared();
    // The language object is shared by all runs, so it is reset first. The file name below is then
    // built from the language that holds after the reset.
    lang.resetForTest();
    fuzzsupport::AssetRoot::shared().write(std::string("lang/lang-") + LangUtils::folderCode(lang.getCurrentLangType()) +
                                               ".json",
                                           fuzzsupport::bytesOf(data, size));
    lang.loadLang();
    // The empty key is looked up as well as ordinary ones.
    for (const char* key : {"digPage", "loading", "", "a"}) (void)lang.getText(key);
    return 0;
}
