// stagecheck: checks the three stage documents the way the game reads them.
//   stagecheck [DIR]                     DIR/databin0, DIR/databin1, DIR/databin2 (default: the pack's assets/stages)
//   stagecheck BUTTONS STAGES MAP        three files
// Prints one line per fault (file, stage, round, cell, what is wrong) and
// exits 1 when there is any, 0 when the documents are sound, 2 on bad usage.
#include "device/JsonAsset.h"
#include "engine/core/Log.h"
#include "stage/StageMgr.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Document {
    const char* name; ///< as the game names it
    std::string path;
    Json::Value doc;
    bool parsed = false;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<Document> docs = {{"stages/databin0", {}, {}, false},
                                  {"stages/databin1", {}, {}, false},
                                  {"stages/databin2", {}, {}, false}};
    if (argc == 4) {
        for (int i = 0; i < 3; ++i) docs[static_cast<size_t>(i)].path = argv[i + 1];
    } else if (argc <= 2) {
        std::string dir = argc == 2 ? argv[1] : std::string(PAIRLINK_SOURCE_ASSETS) + "stages";
        if (!dir.empty() && dir.back() != '/') dir += '/';
        for (int i = 0; i < 3; ++i) docs[static_cast<size_t>(i)].path = dir + "databin" + std::to_string(i);
    } else {
        std::fprintf(stderr, "usage: stagecheck [DIR] | stagecheck BUTTONS STAGES MAP\n");
        return 2;
    }
    // The game's own log lines repeat the faults; the report is below.
    eng::Log::setSink([](std::string_view) {});

    int faults = 0;
    auto report = [&](const std::string& path, const std::string& line) {
        std::printf("%s: %s\n", path.c_str(), line.c_str());
        ++faults;
    };
    for (Document& d : docs) {
        std::string errors;
        d.parsed = JsonAsset::load(d.path, d.doc, errors);
        if (!d.parsed) {
            const std::string first = errors.substr(0, errors.find('\n', errors.find('\n') + 1));
            report(d.path, "cannot be read as JSON: " + (first.empty() ? std::string("missing or empty") : first));
        }
    }
    StageMgr& stages = StageMgr::shared();
    StageTest& test = stages.getStageTest();
    if (docs[0].parsed) stages.loadBtns(docs[0].doc);
    if (docs[0].parsed && stages.getStagesCount() == 0)
        test.addFault(StageFault{docs[0].name, -1, -1, -1, -1, "no stage buttons"});
    if (docs[1].parsed && stages.loadStages(docs[1].doc)) test.parseMaps(stages.getStagesInfo());
    if (docs[2].parsed) stages.loadMapInfos(docs[2].doc);

    for (const StageFault& fault : test.getFaults()) {
        StageFault located = fault;
        for (const Document& d : docs)
            if (fault.file == d.name) located.file = d.path;
        std::printf("%s\n", located.describe().c_str());
        ++faults;
    }
    if (faults == 0) std::printf("stagecheck: %d stages, %zu map items, no fault\n", stages.getStagesCount(),
                                 stages.getMapInfos().size());
    return faults == 0 ? 0 : 1;
}
