// The stage documents: the first byte picks the document (buttons, stages, map),
// the rest is its JSON text, read by the loaders as the start-up reads them.
#include "FuzzSupport.h"

#include "stage/StageMgr.h"

#include <json/reader.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzzsupport::quietLog(), true);
    (void)ready;
    if (size == 0) return 0;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string errors;
    const char* text = reinterpret_cast<const char*>(data + 1);
    if (!reader->parse(text, text + size - 1, &doc, &errors)) return 0;
    StageMgr& stages = StageMgr::shared();
    stages.clear();
    switch (data[0] % 3) {
    case 0: stages.loadBtns(doc); break;
    case 1: stages.loadStages(doc); break;
    default: stages.loadMapInfos(doc); break;
    }
    return 0;
}
