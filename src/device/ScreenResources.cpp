/*
 * Looks up what an owner loads and frees in one constant table and passes each name on to
 * ResourceCache. Loading goes through atlases, then fonts; releasing goes through atlases, then
 * images, then an optional sweep of idle textures. The table holds names only and nothing here
 * records what is loaded, so a repeated call simply repeats its requests. Both operations check
 * the owner first and log a value outside the table.
 */
#include "device/ScreenResources.h"

#include "device/ResourceCache.h"
#include "engine/core/Log.h"

#include <array>

namespace {

using Info = ScreenResources::ResourcesInfo;

// These strings are built during static initialisation and copied into the table on its first use,
// so no other file's static initialiser may ask for a row.
const std::string kBattleBg = "battleBg/battleBg.jpg";
const std::string kStar1 = "particleEffect/starEffect1";
const std::string kStar2 = "particleEffect/starEffect2";
const std::string kStar3 = "particleEffect/starEffect3";
const std::string kRays = "particleEffect/raysEffect";

// Built on the first call and then handed out by reference. The fields of a row are, in order:
// atlases to load, fonts to load, atlases to free, images to free, and whether to sweep idle
// textures. What a row frees need not be what it loads: LuckyBox frees the rays atlas but loads
// none.
const std::array<Info, ScreenResources::OwnersEnd>& table() {
    // Indexed by ScreenResources::Owners; the order of the rows must follow the enumeration.
    static const std::array<Info, ScreenResources::OwnersEnd> rows = {{
        // LoadingLayer: "uiImages" stays for the rest of the run.
        {{"uiImages"}, {}, {}, {"loadingBg/loadingPageBg.jpg", "loadingBg/quinoralogo.png"}, true},
        // MainLayer
        {{}, {}, {}, {"mainBg/mainBg.jpg"}, true},
        // GateLayer
        {{"gatePage"}, {}, {"gatePage"}, {}, true},
        // GateHardLayer
        {{"gateOverPage"}, {}, {"gateOverPage"}, {kBattleBg}, true},
        // GameOverLayer
        {{"gameOverPage"}, {}, {"gameOverPage", kStar1, kStar2, kStar3}, {kBattleBg}, true},
        // GateGameOverLayer
        {{"gateOverPage"}, {}, {kStar1, kStar2, kStar3, "gateOverPage"}, {kBattleBg}, true},
        // BattleLayer
        {{"battlePage", "explodeEffect", "ligthning", "particleEffect/battleBlockElimEffect"},
         {"fonts/hitShowMsg.fnt", "fonts/battleCoinNum.fnt", "fonts/battlePlusTime.fnt"},
         {"battlePage", "explodeEffect", "ligthning", "particleEffect/battleBlockElimEffect"},
         {},
         true},
        // BattleBoard
        {{}, {}, {}, {kBattleBg}, false},
        // BattleBoardBase
        {{}, {}, {}, {kBattleBg}, false},
        // GateBattleBoard
        {{"gateBattlePage"}, {}, {"gateBattlePage"}, {"battleBg/battleBgGate.jpg"}, true},
        // GateTargetPanel
        {{}, {}, {}, {"propChooseBg/gateTargetBg.png"}, false},
        // MainPropLayer
        {{}, {}, {}, {kBattleBg}, true},
        // GatePropLayer
        {{}, {}, {}, {kBattleBg}, true},
        // MainPropPanel
        {{}, {}, {}, {"mainBg/propChooseBg.png"}, true},
        // GatePropPanel
        {{}, {}, {}, {"mainBg/propChooseBg.png"}, true},
        // PropDspPanel
        {{"gateOverPage"}, {}, {"gateOverPage"}, {}, false},
        // MainDigEggView
        {{"digPage"}, {}, {"digPage", kRays}, {"digBg/digBottom.png"}, true},
        // MainDigTimeView
        {{}, {}, {}, {"digBg/digDescrip.png"}, true},
        // DailyLayer
        {{}, {}, {}, {"loadingBg/loadingPageBg.jpg"}, false},
        // DailyMission
        {{}, {}, {}, {"mission/missionTitle.png", "mission/bonus.png"}, false},
        // ExchangeLayer
        {{}, {}, {}, {"mainBg/mainBg.jpg"}, true},
        // LuckyBox
        {{}, {}, {kRays}, {"luckyBox/luckyBoxClose.png", "luckyBox/luckyBoxOpen.png"}, true},
        // BaseLandDialog
        {{}, {}, {}, {"uiBg/dialogBg.png"}, false},
    }};
    return rows;
}

// OwnersEnd is the number of rows, not an owner, so it is refused along with negative values.
bool inTable(int owner) { return owner >= 0 && owner < ScreenResources::OwnersEnd; }

} // namespace

const ScreenResources::ResourcesInfo& ScreenResources::info(int owner) {
    // Static because the caller receives a reference, which must outlive the call.
    static const ResourcesInfo empty;
    return inTable(owner) ? table()[static_cast<size_t>(owner)] : empty;
}

void ScreenResources::load(int owner) {
    if (!inTable(owner)) {
        eng::Log::printf("ScreenResources load error! owner = %d", owner);
        return;
    }
    const ResourcesInfo& row = info(owner);
    // A row with empty lists, such as MainLayer's, is valid: it loads nothing and logs nothing.
    for (const auto& atlas : row.loadAtlases) ResourceCache::loadPlist(atlas);
    for (const auto& font : row.loadFonts) ResourceCache::loadFnt(font);
}

void ScreenResources::release(int owner) {
    if (!inTable(owner)) {
        eng::Log::printf("ScreenResources release error! owner = %d", owner);
        return;
    }
    const ResourcesInfo& row = info(owner);
    for (const auto& atlas : row.freeAtlases) ResourceCache::releasePlist(atlas);
    for (const auto& image : row.freeImages) ResourceCache::releaseImage(image);
    // Comes last so that the sweep sees the cache after this owner's own textures are gone. It
    // covers the whole cache, not just this row: a texture cached for another screen goes too if
    // nothing else holds it yet.
    if (row.dropIdle) ResourceCache::releaseUnusedTexture();
}
