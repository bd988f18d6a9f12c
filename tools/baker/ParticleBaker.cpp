/*
 * Turns a named preset into two files that lie side by side: a small drawn texture and a property
 * list of emitter settings. Each entry of the preset table pairs a texture size and a drawing
 * function with a key list, which operator+ joins from shared blocks. write() looks up the entry,
 * draws the texture in memory, folds the key list into a sorted map and prints that map as text.
 * In that fold a later value replaces an earlier one, so the order of the blocks in the table
 * matters. Files are touched only at the very end, so an unknown preset leaves the disk as it was.
 */
#include "ParticleBaker.h"

#include "AtlasWriter.h"
#include "Canvas.h"
#include "Draw.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <vector>

namespace baker {

namespace {

using Keys = std::vector<std::pair<std::string, double>>;

// The texture is square: textureSize gives both sides and is also passed to the drawing function.
// The key list may hold a key twice; write() settles which value counts.
struct Preset {
    int textureSize;
    std::function<void(cairo_t*, int)> texture;
    Keys keys;
};

// The shape is white, so the hue is left to the preset's colour keys and one texture can serve
// several effects. The large gap between the radii, 15.4 and 2.2 at size 32, makes four thin
// points.
void sparkTexture(cairo_t* cr, int s) {
    glow(cr, s / 2.0, s / 2.0, s / 2.0, 0xFFFFFFFF);
    starPath(cr, s / 2.0, s / 2.0, s * 0.48, s * 0.07, 4);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.9));
    cairo_fill(cr);
}

// Here the inner radius is nearly half the outer one, which gives a fuller star than the spark.
// Its glow is also weaker, at half opacity, so the outline stays readable.
void starTexture(cairo_t* cr, int s) {
    glow(cr, s / 2.0, s / 2.0, s / 2.0, 0xFFFFFF80);
    starPath(cr, s / 2.0, s / 2.0, s * 0.4, s * 0.18, 5);
    setColor(cr, 0xFFFFFFFF);
    cairo_fill(cr);
}

// A wedge of light from the centre outward; a few of them turning slowly
// read as a sunburst.
void rayTexture(cairo_t* cr, int s) {
    double c = s / 2.0;
    cairo_move_to(cr, c, c);
    // Angles start at the positive x axis and y points down, so -pi/2 is straight up. Adding 0.16
    // radians on either side makes a wedge of about 18 degrees.
    cairo_arc(cr, c, c, c, -M_PI / 2 - 0.16, -M_PI / 2 + 0.16);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    // The ray is clear at the centre, where all turning rays overlap and would otherwise pile up
    // into a bright blot. It peaks at a quarter of the radius, 32 pixels out at size 256, and
    // fades to nothing at the rim.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void confettiTexture(cairo_t* cr, int s) {
    roundRectPath(cr, s * 0.2, s * 0.32, s * 0.6, s * 0.36, s * 0.08);
    setColor(cr, 0xFFFFFFFF);
    cairo_fill(cr);
    // A light grey strip over the top third shades the paper so that it doesn't look like a plain
    // block.
    roundRectPath(cr, s * 0.2, s * 0.32, s * 0.6, s * 0.12, s * 0.06);
    setColor(cr, 0xE8E8E8FF);
    cairo_fill(cr);
}

// Settings that all presets start from. Put this block first in a sum, so that a preset can
// replace one of its values further on.
Keys common(double maxParticles, double duration, double lifespan, double lifespanVar) {
    return {{"maxParticles", maxParticles}, {"duration", duration}, {"particleLifespan", lifespan},
            {"particleLifespanVariance", lifespanVar}, {"emitterType", 0}, {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

// Appends b to a copy of a and keeps duplicates. The order carries meaning, because the right-hand
// operand wins when write() folds the list.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The arguments are the start colour with alpha, the variance of its red, green and blue, and then
// the finish colour with alpha. The remaining variances are fixed at 0, so particles differ in
// their start colour but end alike.
Keys colours(double r, double g, double b, double a, double vr, double vg, double vb, double fr, double fg, double fb,
             double fa) {
    return {{"startColorRed", r}, {"startColorGreen", g}, {"startColorBlue", b}, {"startColorAlpha", a},
            {"startColorVarianceRed", vr}, {"startColorVarianceGreen", vg}, {"startColorVarianceBlue", vb},
            {"startColorVarianceAlpha", 0}, {"finishColorRed", fr}, {"finishColorGreen", fg},
            {"finishColorBlue", fb}, {"finishColorAlpha", fa}, {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0}, {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0}};
}

// A burst in every direction, since 90 plus or minus 180 degrees covers the full circle. Spread
// and braking grow with the speed, so a faster burst keeps its shape: speed 300 gives a variance
// of 105 and a radial acceleration of -120. Colours are left out and must be added by the caller.
Keys firework(double speed, double count) {
    return common(count, 0.08, 1.1, 0.3) +
           Keys{{"angle", 90}, {"angleVariance", 180}, {"speed", speed}, {"speedVariance", speed * 0.35},
                {"gravityx", 0}, {"gravityy", -160}, {"radialAcceleration", -speed * 0.4},
                {"radialAccelVariance", 0}, {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0},
                {"startParticleSize", 30}, {"startParticleSizeVariance", 10}, {"finishParticleSize", 6},
                {"finishParticleSizeVariance", 2}, {"sourcePositionVariancex", 6}, {"sourcePositionVariancey", 6},
                {"rotationStart", 0}, {"rotationStartVariance", 180}, {"rotationEnd", 180},
                {"rotationEndVariance", 180}};
}

const std::map<std::string, Preset>& presets() {
    // Built on the first call and constant from then on, so references into it stay valid. The
    // confetti entry shows the override at work: common() sets blendFuncDestination to 1, and the
    // later 771 is what gets written.
    static const std::map<std::string, Preset> table = {
        {"elim", {32, sparkTexture,
                  common(22, 0.06, 0.45, 0.15) +
                      Keys{{"angle", 90}, {"angleVariance", 180}, {"speed", 170}, {"speedVariance", 60},
                           {"gravityx", 0}, {"gravityy", -220}, {"radialAcceleration", -120},
                           {"radialAccelVariance", 0}, {"tangentialAcceleration", 0},
                           {"tangentialAccelVariance", 0}, {"startParticleSize", 30},
                           {"startParticleSizeVariance", 10}, {"finishParticleSize", 4},
                           {"finishParticleSizeVariance", 0}, {"sourcePositionVariancex", 14},
                           {"sourcePositionVariancey", 18}, {"rotationStart", 0}, {"rotationStartVariance", 45},
                           {"rotationEnd", 90}, {"rotationEndVariance", 45}} +
                      colours(1, 0.95, 0.65, 1, 0, 0.05, 0.3, 1, 0.75, 0.3, 0)}},
        {"rays", {256, rayTexture,
                  common(14, -1, 3.2, 0.4) +
                      Keys{{"angle", 90}, {"angleVariance", 0}, {"speed", 0}, {"speedVariance", 0},
                           {"gravityx", 0}, {"gravityy", 0}, {"radialAcceleration", 0}, {"radialAccelVariance", 0},
                           {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0},
                           {"startParticleSize", 560}, {"startParticleSizeVariance", 60},
                           {"finishParticleSize", 600}, {"finishParticleSizeVariance", 60},
                           {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0}, {"rotationStart", 0},
                           {"rotationStartVariance", 180}, {"rotationEnd", 60}, {"rotationEndVariance", 30}} +
                      colours(1, 0.93, 0.6, 0.55, 0, 0.05, 0.1, 1, 0.85, 0.45, 0)}},
        {"confetti", {32, confettiTexture,
                      common(140, 1.6, 3.6, 0.6) +
                          Keys{{"angle", 270}, {"angleVariance", 25}, {"speed", 90}, {"speedVariance", 50},
                               {"gravityx", 0}, {"gravityy", -240}, {"radialAcceleration", 0},
                               {"radialAccelVariance", 0}, {"tangentialAcceleration", 0},
                               {"tangentialAccelVariance", 0}, {"startParticleSize", 26},
                               {"startParticleSizeVariance", 8}, {"finishParticleSize", 22},
                               {"finishParticleSizeVariance", 6}, {"sourcePositionVariancex", 660},
                               {"sourcePositionVariancey", 10}, {"rotationStart", 0},
                               {"rotationStartVariance", 180}, {"rotationEnd", 540},
                               {"rotationEndVariance", 360}, {"blendFuncDestination", 771}} +
                          colours(0.6, 0.6, 0.6, 1, 0.4, 0.4, 0.4, 0.7, 0.7, 0.7, 0.6)}},
        {"fireworkGold", {48, starTexture, firework(300, 70) + colours(1, 0.85, 0.3, 1, 0, 0.1, 0.2, 1, 0.5, 0.1, 0)}},
        {"fireworkPink", {32, sparkTexture, firework(220, 50) + colours(1, 0.45, 0.75, 1, 0, 0.15, 0.15, 0.8, 0.3, 1, 0)}},
        {"fireworkBlue", {32, starTexture, firework(150, 36) + colours(0.45, 0.85, 1, 1, 0.1, 0.1, 0, 0.6, 1, 0.7, 0)}},
    };
    return table;
}

} // namespace

// Returns false with a message naming the particle when the preset is unknown or a file can't be
// written. On success error is left untouched.
bool ParticleBaker::write(const std::string& resRoot, const ParticleEntry& particle, std::string& error) {
    auto it = presets().find(particle.preset);
    if (it == presets().end()) {
        error = "particle " + particle.name + ": unknown preset " + particle.preset;
        return false;
    }
    const Preset& preset = it->second;
    Canvas texture(preset.textureSize, preset.textureSize);
    preset.texture(texture.cr(), preset.textureSize);

    // The map also sorts the keys, so the same preset gives the same text on every run.
    std::map<std::string, double> keys;
    for (const auto& [key, value] : preset.keys) {
        keys[key] = value; // later entries override earlier ones
    }
    // The folder is dropped because the texture is saved beside the description: "fx/elim" refers
    // to "elim.png".
    std::string textureName = std::filesystem::path(particle.name).filename().string() + ".png";
    std::ostringstream p;
    p << plistHeader() << "<dict>\n";
    for (const auto& [key, value] : keys) {
        p << "    <key>" << key << "</key>\n";
        // These keys are written as integers, the rest as reals. Calling rfind with position 0
        // tests for a prefix, so it catches both blend keys.
        bool whole = key == "maxParticles" || key == "emitterType" || key.rfind("blendFunc", 0) == 0;
        if (whole) {
            p << "    <integer>" << static_cast<long>(value) << "</integer>\n";
        } else {
            // Six significant digits hide the rounding noise of products such as speed * 0.35.
            p << "    <real>" << std::setprecision(6) << value << "</real>\n";
        }
    }
    p << "    <key>textureFileName</key>\n    <string>" << xmlEscape(textureName) << "</string>\n";
    // An empty frame list and the texture as atlas metadata: screens also load
    // and free these descriptions as atlases, which then hold just the texture.
    p << "    <key>frames</key>\n    <dict>\n    </dict>\n";
    p << "    <key>metadata</key>\n    <dict>\n        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureName) << "</string>\n    </dict>\n";
    p << "</dict>\n</plist>\n";
    std::string stem = resRoot + "/" + particle.name;
    // The texture is saved first, and the description isn't tried if that fails. If only the
    // description fails, the new texture stays on disk.
    if (!texture.save(stem + ".png") || !writeFile(stem + ".plist", p.str())) {
        error = "particle " + particle.name + ": cannot write";
        return false;
    }
    return true;
}

} // namespace baker
