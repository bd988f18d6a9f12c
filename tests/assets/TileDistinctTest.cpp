// The 19 picture kinds must differ at a glance: no two may share both their
// dominant hue and their silhouette, so players who cannot tell colours apart
// still have the shape, and everyone else has the colour. The colours are
// judged as each common colour vision deficiency sees them, too.

#include "AssetRoot.h"
#include "common/ColourVision.h"

#include "engine/render/Plist.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <cstdio>

using namespace assetcheck;

namespace {

constexpr int kKinds = 19;
constexpr int kGridW = 40, kGridH = 50;

struct Look {
    double hue = -1; ///< dominant hue in degrees; -1 for a mostly grey, black or white picture
    std::array<bool, kGridW * kGridH> mask{};
};

// Dominant hue: the saturation-weighted circular mean of the saturated,
// not-too-dark pixels' hues; a picture with few of them is "neutral".
Look lookOf(SDL_Surface* s, int fx, int fy, int fw, int fh, colour::Vision vision) {
    Look look;
    double sumX = 0, sumY = 0;
    int opaque = 0, coloured = 0;
    std::array<int, kGridW * kGridH> cover{};
    for (int y = 0; y < fh; ++y) {
        for (int x = 0; x < fw; ++x) {
            Uint32 p = static_cast<const Uint32*>(s->pixels)[(fy + y) * (s->pitch / 4) + fx + x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
            if (a < 128) continue;
            colour::simulate(vision, r, g, b);
            ++opaque;
            cover[(y * kGridH / fh) * kGridW + x * kGridW / fw]++;
            double mx = std::max({r, g, b}) / 255.0, mn = std::min({r, g, b}) / 255.0;
            double sat = mx > 0 ? (mx - mn) / mx : 0;
            if (sat < 0.3 || mx < 0.25) continue;
            double h;
            double R = r / 255.0, G = g / 255.0, B = b / 255.0, d = mx - mn;
            if (mx == R) h = std::fmod((G - B) / d, 6.0);
            else if (mx == G) h = (B - R) / d + 2;
            else h = (R - G) / d + 4;
            h = h * 60 < 0 ? h * 60 + 360 : h * 60;
            sumX += sat * std::cos(h * M_PI / 180);
            sumY += sat * std::sin(h * M_PI / 180);
            ++coloured;
        }
    }
    if (opaque > 0 && coloured > opaque / 4) {
        look.hue = std::fmod(std::atan2(sumY, sumX) * 180 / M_PI + 360, 360.0);
    }
    int cellArea = std::max(1, (fw / kGridW) * (fh / kGridH));
    for (int i = 0; i < kGridW * kGridH; ++i) look.mask[i] = cover[i] * 2 > cellArea;
    return look;
}

double overlap(const Look& a, const Look& b) {
    int both = 0, either = 0;
    for (int i = 0; i < kGridW * kGridH; ++i) {
        both += a.mask[i] && b.mask[i];
        either += a.mask[i] || b.mask[i];
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

TEST(TileLooks, NoTwoKindsShareHueAndSilhouetteForAnyColourVision) {
    std::string plistText;
    ASSERT_TRUE(readFile(assetRoot() + "/res-default/battlePage-DyRes.plist", plistText));
    auto plist = eng::Plist::parse(plistText);
    ASSERT_TRUE(plist && plist->find("frames"));
    SDL_Surface* raw = IMG_Load((assetRoot() + "/res-default/battlePage-DyRes.png").c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    for (colour::Vision vision : {colour::Vision::Normal, colour::Vision::Protanopia, colour::Vision::Deuteranopia,
                                  colour::Vision::Tritanopia}) {
        SCOPED_TRACE(colour::visionName(vision));
            std::vector<Look> looks;
        for (int k = 0; k < kKinds; ++k) {
            const eng::PlistValue* f = plist->find("frames")->find("block/block" + std::to_string(k) + ".png");
            ASSERT_TRUE(f) << k;
            auto r = eng::Plist::parseRect(f->stringFor("frame"));
            ASSERT_TRUE(r) << k;
            looks.push_back(lookOf(s, static_cast<int>(r->origin.x), static_cast<int>(r->origin.y),
                                   static_cast<int>(r->size.width), static_cast<int>(r->size.height), vision));
        }
        // Hues closer than this, or both neutral, count as the same colour; more
        // than this share of the outline in common counts as the same shape.
        const double kSameHue = 20, kSameShape = 0.8;
        for (int a = 0; a < kKinds; ++a) {
            for (int b = a + 1; b < kKinds; ++b) {
                double o = overlap(looks[a], looks[b]);
                double ha = looks[a].hue, hb = looks[b].hue;
                double dh = std::fabs(ha - hb);
                dh = std::min(dh, 360 - dh);
                bool sameHue = (ha < 0 && hb < 0) || (ha >= 0 && hb >= 0 && dh < kSameHue);
                EXPECT_FALSE(sameHue && o > kSameShape)
                    << "kinds " << a << " and " << b << " share their colour (" << ha << ", " << hb
                    << " degrees) and outline (" << o << ")";
                if (std::getenv("PAIRLINK_TILE_REPORT")) {
                    std::printf("%s %2d %2d hue %4.0f %4.0f same %d overlap %.2f\n", colour::visionName(vision), a, b,
                                ha, hb, sameHue, o);
                }
            }
        }
    }
    SDL_FreeSurface(s);
}

} // namespace
