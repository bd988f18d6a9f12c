// The asset baker: reads the manifest and writes the whole asset root.
//   baker --manifest tools/baker/manifest.txt --source assets --out build/assets
// The same inputs always give the same bytes.

#include "AtlasWriter.h"
#include "Canvas.h"
#include "FontBaker.h"
#include "Glyphs.h"
#include "Manifest.h"
#include "Painters.h"
#include "ParticleBaker.h"
#include "Sheets.h"
#include "SoundBaker.h"

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace baker;

namespace {

// Reads the whole file in binary mode, so the bytes arrive unchanged. The answer is false when the
// file can't be opened, and then out keeps its old value; an empty file still answers true, with
// out empty.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Looks the painter up by the picture's name for it, lets it draw on the canvas, then looks for
// trouble. Painters return nothing, so the two checks after the call are how a bad drawing becomes
// an error; bake stops at the first one.
bool paint(const PictureEntry& picture, Canvas& canvas, std::string& error) {
    const Painter* painter = PainterRegistry::shared().find(picture.painter);
    if (!painter) {
        error = "manifest line " + std::to_string(picture.line) + ": no painter \"" + picture.painter + "\" for " +
                picture.name;
        return false;
    }
    (*painter)(canvas.cr(), picture.width, picture.height, picture.args);
    // Looked at after each picture, so the message can name the picture whose glyph was missing.
    if (!Glyphs::shared().missing().empty()) {
        error = picture.name + ": the emoji face lacks U+" + std::to_string(static_cast<unsigned>(Glyphs::shared().missing()[0]));
        return false;
    }
    // A cairo context that has failed stays in its error state and ignores later drawing, so one
    // check at the end covers all the painter's calls.
    if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
        error = picture.name + ": drawing failed: " + cairo_status_to_string(cairo_status(canvas.cr()));
        return false;
    }
    return true;
}

// Builds the JSON object that maps each sound's key to its path. JSON allows no comma after the
// last member, hence the look ahead; with no sounds the result is an empty object, which is still
// valid.
std::string soundTable(const Manifest& manifest) {
    std::ostringstream o;
    o << "{\n";
    for (size_t i = 0; i < manifest.sounds.size(); ++i) {
        o << "    \"" << manifest.sounds[i].key << "\": \"" << manifest.sounds[i].path << "\""
          << (i + 1 < manifest.sounds.size() ? "," : "") << "\n";
    }
    o << "}\n";
    return o.str();
}

// Runs in a fixed order: manifest, glyphs, painters, language texts, then either the sheets or the
// complete asset root. The first step to fail ends the run with false.
bool bake(const std::string& manifestPath, const std::string& source, const std::string& out,
          const std::string& sheets, std::string& error) {
    std::string text;
    if (!readFile(manifestPath, text)) {
        error = "cannot read " + manifestPath;
        return false;
    }
    Manifest manifest;
    // The glyphs are set up only once the manifest has parsed, so error holds the message of the
    // step that failed.
    if (!manifest.parse(text, error) || !Glyphs::shared().init(error)) {
        return false;
    }
    // Pictures refer to painters by name, so every group has to be registered before the first
    // paint call looks one up.
    PainterRegistry& registry = PainterRegistry::shared();
    registerBlockPainters(registry);
    registerBattlePainters(registry);
    registerIconPainters(registry);
    registerButtonPainters(registry);
    registerPanelPainters(registry);
    registerScenePainters(registry);

    // The texts of every language, by suffix: fonts take the characters of the
    // words they show from them.
    std::map<std::string, Json::Value> texts;
    for (const LanguageEntry& language : manifest.languages) {
        const std::string file = "lang/lang-" + language.code + ".json";
        std::string langText;
        // A language without a text file is skipped, and textsOf then answers a null value for it.
        // A file that exists but doesn't parse stops the bake below.
        if (!readFile(source + "/" + file, langText)) continue;
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        std::istringstream in(langText);
        std::string errs;
        if (!Json::parseFromStream(builder, in, &texts[language.suffix], &errs)) {
            error = file + ": " + errs;
            return false;
        }
    }
    // An empty language means the base language. The lookup uses find, so asking for an unknown
    // language adds nothing to the map, and the static null value keeps the returned reference
    // valid after the call.
    auto textsOf = [&](const std::string& language) -> const Json::Value& {
        static const Json::Value none;
        auto it = texts.find(language.empty() ? manifest.baseLanguage() : language);
        return it == texts.end() ? none : it->second;
    };

    // Sheets mode returns here, before the output root is checked or emptied. If --out is given as
    // well, the font sheets are written after the picture sheets have succeeded.
    if (!sheets.empty()) {
        return Sheets::write(sheets, manifest, error) &&
               (out.empty() || Sheets::writeFonts(sheets, out, manifest, textsOf, error));
    }

    // Start from an empty root so a renamed asset leaves no stale file behind;
    // but never empty a folder that is not an asset root.
    std::error_code ec;
    // A missing or empty folder passes, and otherwise res-default is the mark of an asset root. If
    // is_empty fails it answers false, so a folder that can't be listed counts as full and needs
    // the mark too.
    if (fs::exists(out) && !fs::is_empty(out, ec) && !fs::exists(out + "/res-default")) {
        error = out + " exists and is not an asset root; refusing to replace it";
        return false;
    }
    fs::remove_all(out, ec);
    // The folder is joined straight onto res-default, so one that isn't empty must end in its own
    // slash: "" gives out/res-default and "ui/" gives out/ui/res-default.
    auto res = [&](const std::string& folder) { return out + "/" + folder + "res-default"; };

    for (const AtlasEntry& atlas : manifest.atlases) {
        std::vector<PackedFrame> frames;
        for (const PictureEntry& picture : atlas.frames) {
            PackedFrame frame{picture.name, Canvas(picture.width, picture.height)};
            if (!paint(picture, frame.canvas, error)) {
                return false;
            }
            frames.push_back(std::move(frame));
        }
        // The writer gets all the frames of an atlas at once, so nothing of an atlas is written if
        // one of its pictures fails.
        if (!AtlasWriter::write(res(atlas.folder), atlas.name, frames, error)) {
            return false;
        }
    }
    for (const PictureEntry& picture : manifest.images) {
        Canvas canvas(picture.width, picture.height);
        if (!paint(picture, canvas, error)) {
            return false;
        }
        // Saving answers only true or false, so the message is made here.
        if (!canvas.save(res(picture.folder) + "/" + picture.name)) {
            error = "cannot write " + picture.name;
            return false;
        }
    }
    for (const FontEntry& font : manifest.fonts) {
        // The font's folder is used as it stands under the root, without the res-default that res
        // adds.
        if (!FontBaker::write(out + "/" + font.folder, font, textsOf(font.language), error)) {
            return false;
        }
    }
    for (const ParticleEntry& particle : manifest.particles) {
        if (!ParticleBaker::write(res(""), particle, error)) {
            return false;
        }
    }
    for (const SoundEntry& sound : manifest.sounds) {
        if (!SoundBaker::write(out, sound, error)) {
            return false;
        }
    }
    if (!writeFile(out + "/sound/sound.json", soundTable(manifest))) {
        error = "cannot write sound/sound.json";
        return false;
    }
    // The copy comes last and overwrites, so a hand-made file in the source replaces a baked one
    // at the same path. Copied any earlier, it could be overwritten by the bake. A source that
    // isn't a directory is passed over.
    if (fs::is_directory(source)) {
        fs::copy(source, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + source + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string manifest, source, out, sheets;
    // Arguments are read as flag and value pairs. An unknown flag is skipped with its value, a
    // repeated flag takes the last value, and a final flag without a value is dropped: "--manifest
    // m --out" leaves out empty and ends in the usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--manifest") == 0) manifest = argv[i + 1];
        else if (std::strcmp(argv[i], "--source") == 0) source = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        else if (std::strcmp(argv[i], "--sheets") == 0) sheets = argv[i + 1];
    }
    // Exit code 2 means wrong usage, 1 a failed bake and 0 success.
    if (manifest.empty() || (out.empty() && sheets.empty())) {
        std::fprintf(stderr, "usage: baker --manifest FILE --source DIR (--out DIR | --sheets DIR)\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!bake(manifest, source, out, sheets, error)) {
        std::fprintf(stderr, "baker: %s\n", error.c_str());
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("baker: %s written in %.2f s\n", sheets.empty() ? out.c_str() : sheets.c_str(), seconds);
    return 0;
}
