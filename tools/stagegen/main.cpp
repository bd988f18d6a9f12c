// stagegen: writes the campaign's three stage documents.
//   stagegen --out DIR [--seed S]
// DIR receives databin0 (buttons), databin1 (stages) and databin2 (map
// decorations). The same seed always writes the same bytes.
#include "StageAuthor.h"

#include "battle/BattleSimulator.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
const char* const kHeader[3] = {
    "// Stage buttons of one map page (every page repeats them). Written by tools/stagegen; do not edit.\n",
    "// The stages: rounds, thunder targets, difficulties. Written by tools/stagegen; do not edit.\n",
    "// Floating decorations of the stage map. Written by tools/stagegen; do not edit.\n",
};

bool write(const std::string& path, const std::string& header, const JsonText& doc) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << header << doc.text() << "\n";
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv) {
    std::string dir;
    unsigned long long seed = 2026;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) dir = argv[++i];
        else if (arg == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: stagegen --out DIR [--seed S]\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: stagegen --out DIR [--seed S]\n");
        return 2;
    }
    // The validator logs every layout it refuses; the tool keeps trying quietly.
    eng::Log::setSink([](std::string_view) {});
    // The clocks are measured by playing every stage headless.
    useHeadlessBattleEnvironment();
    const StageAuthor author(seed);
    const bool ok = write(dir + "/databin0", kHeader[0], author.buttons()) &&
                    write(dir + "/databin1", kHeader[1], author.stages()) &&
                    write(dir + "/databin2", kHeader[2], author.mapItems());
    if (!ok) {
        std::fprintf(stderr, "stagegen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
