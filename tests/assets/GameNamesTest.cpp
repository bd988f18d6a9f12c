// The names the screens ask for, written out here on their own, are in the
// baked pack, and frames sit where the screens find them: in the atlas whose
// texture feeds a batch, or in one loaded for the whole run when the frame is
// shown on screens that load nothing of their own. The other asset tests read
// their list from the baker's manifest, so they cannot notice a name that
// never made it into the manifest; this one can.

#include "AssetRoot.h"

#include "engine/render/Plist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace assetcheck;

namespace {

// "{LANG}" stands for the suffix of the language checked.
const char* const kAtlases[] = {"mainPage",   "buttons",        "battlePage-DyRes", "buttonsSide{LANG}",
                                "buttonStr{LANG}", "titleStr{LANG}", "uiImages",     "battlePage",
                                "explodeEffect", "ligthning",    "gateBattlePage",   "gatePage",
                                "gateOverPage",  "gameOverPage", "digPage"};
// Loaded at start-up and kept for the rest of the run.
const std::set<std::string> kWholeRun = {"mainPage",        "buttons",        "battlePage-DyRes", "buttonsSide{LANG}",
                                         "buttonStr{LANG}", "titleStr{LANG}", "uiImages"};
// The languages the game ships, by suffix.
const char* const kLanguages[] = {"CN", "EN"};

// Takes the name by value because replace edits it in place. The 6 is the length of "{LANG}", so
// "buttonStr{LANG}" with "CN" becomes "buttonStrCN"; a name without the placeholder comes back
// unchanged.
std::string inLanguage(std::string name, const std::string& language) {
    const size_t at = name.find("{LANG}");
    return at == std::string::npos ? name : name.replace(at, 6, language);
}

/// Where the game finds a file of that language: its own folder first.
std::string located(const std::string& relative, const std::string& language) {
    // For "EN", "res-default/mainPage.plist" is tried as "i18n/EN/res-default/mainPage.plist"
    // below the asset root. If that is no regular file, the shared path is returned without a look
    // at whether it exists, so the callers must still notice a missing file. The placeholder is
    // not expanded here: pass the name through inLanguage first.
    const std::string own = assetRoot() + "/i18n/" + language + "/" + relative;
    return std::filesystem::is_regular_file(own) ? own : assetRoot() + "/" + relative;
}
// These two markers travel in the same field as atlas names and are compared by their text, so
// neither may equal an entry of kAtlases.
const char* const kAnyWholeRun = "whole run";
const char* const kAnyAtlas = "any";

/// "a%d.png" for first..last.
std::vector<std::string> range(const std::string& pattern, int first, int last) {
    std::vector<std::string> out;
    // The position is used unchecked, so the pattern must contain "%d". It is replaced as plain
    // text, not by printf rules: no padding or width is understood.
    const size_t at = pattern.find("%d");
    // Both ends are included: 0 to 18 gives 19 names. What follows the placeholder is kept, so
    // "block/block%ds.png" starts with "block/block0s.png". A last below first gives an empty
    // list.
    for (int i = first; i <= last; ++i) out.push_back(pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2));
    return out;
}

/// Where each frame must be: an atlas name, kAnyWholeRun or kAnyAtlas.
std::vector<std::pair<std::string, std::string>> wantedFrames() {
    std::vector<std::pair<std::string, std::string>> out;
    // The place comes first in the call so that one place can serve a whole list, but the stored
    // pair is the other way round: name first, then place. The test unpacks it in that order.
    auto add = [&](const std::string& where, const std::vector<std::string>& names) {
        for (const std::string& n : names) out.emplace_back(n, where);
    };
    // The blocks-area and flight batches draw from battlePage-DyRes.png.
    add("battlePage-DyRes", {"block/blank.png", "block/blockBgWall.png", "block/blockBgUnSelected.png",
                             "block/blockBgSelected.png", "block/blockFgIce.png", "additionProps/multi1.png",
                             "additionProps/bomb.png", "additionProps/bigBomb.png", "additionProps/hotMode.png",
                             "additionProps/timeDelay.png", "additionProps/multi2.png", "additionProps/multi4.png",
                             "propsEffect/bombAim.png"});
    add("battlePage-DyRes", range("block/block%d.png", 0, 18));
    add("battlePage-DyRes", range("block/block%ds.png", 0, 18));
    // The coin and star flight draws from battlePage.png, the link line from ligthning.png.
    add("battlePage", {"blockElim/blank.png", "blockElim/blockElimStar.png"});
    // The atlas and frame names here must match the baked ones letter for letter, so their
    // spelling cannot be tidied on this side alone.
    add("ligthning", range("flower%d.png", 0, 5));
    // The place keeps its "{LANG}" unexpanded, because the test records atlases under their names
    // as written in kAtlases. An expanded "titleStrCN" here would match none of them.
    add("titleStr{LANG}", {"gamePauseTitle.png", "settingsTitle.png", "sound.png", "autoReviveMsg.png",
                       "gateTargetTitle.png", "targetPanelMsg.png", "itemShop.png", "itemDsp.png", "skillUpTitle.png",
                       "skillsImproveBigBombOdds.png", "skillsImproveBombOdds.png", "skillsImproveDelayTimeOdds.png",
                       "skillsImproveCoinPlusOdds.png", "achieveTitle.png", "dailyAwardsTitle.png",
                       "giftPackDoneTitle.png"});
    // Shown on the main, prop, daily, dialog and top-bar screens, which load no atlas of their own.
    add(kAnyWholeRun, {"gateTargetBorder.png", "blank.png", "blockButton/propBtnNormal.png",
                       "blockButton/propBtnActive.png", "blockButton/propBtnDisable.png",
                       "blockButton/blockBtnNormal.png", "blockButton/blockBtnActive.png",
                       "blockButton/blockBtnDisable.png", "blockButton/blockBtnSign.png",
                       "blockButton/propCountBg.png", "blockButton/lock.png", "blockButton/footBg.png",
                       "icons/coinMid.png", "icons/hpCost.png", "icons/coinIcon.png", "icons/heartIcon.png",
                       "icons/gemIcon.png", "arrows.png", "icons/clockMid.png", "icons/lineLong2.png",
                       "mainBarBgNormal.png", "mainBarBgActive.png", "mainBarBtn.png", "icons/coin.png",
                       "icons/gem.png", "icons/coinAward.png", "icons/gemAward.png", "icons/minLight.png",
                       "achieve/achieveBg.png", "achieve/itemBgDraw.png", "achieve/itemBgNoDraw.png",
                       "achieve/itemBarCompleted.png", "achieve/itemBarProgressBg.png", "achieve/itemBarProgress.png",
                       "skill/skillLevBg.png", "icons/heartExchange.png", "icons/coinExchange.png",
                       "icons/newNotify.png", "mainSkillBtn.png", "mainChartsBtn.png", "button/qaBtn.png",
                       "button/award.png", "button/cross.png", "button/spark.png", "button/time.png"});
    add(kAnyWholeRun, range("charts/num%d.png", 1, 3));
    add(kAnyWholeRun, range("icons/hp%d.png", 0, 4));
    add(kAnyWholeRun, range("skill/gainSkill%d.png", 1, 4));
    // These are bare names; the folder and the extension are added in the loop, so "lock" becomes
    // "propchoose/lock.png", a different frame from "blockButton/lock.png" above.
    for (const char* n : {"qucikTip", "delayTimeMore", "bombMore", "coinsMore", "4in1", "totalTimeMore", "propsMore",
                          "easyLink", "relayout", "timeFreeze", "lock"}) {
        add(kAnyWholeRun, {std::string("propchoose/") + n + ".png"});
    }
    for (const char* n : {"blueHBtn", "yellowHBtn", "redHBtn", "greenHBtn", "grayHBtn", "redRBtn", "blueRBtn",
                          "purpleRBtn", "yellowBtn", "startGameBtnStr", "thunderBtnStr", "settingBtnStr",
                          "moreBtnStr2", "serviceBtnStr", "classicBtnStr", "readyBtnStr", "startBtnStr", "backHBtnStr",
                          "backRBtnStr", "okHBtnStr", "awardRevBtnStr", "openHBtnStr", "openGemHBtnStr",
                          "eventSignBtnStr", "eventDrawBtnStr", "eventSignedBtnStr", "gateSettingBtnStr",
                          "againBtnStr", "shareBtnStr", "nextBtnStr", "continueBtnStr", "quitBtnStr",
                          "continueBtnStr2", "backHBtnStrDown"}) {
        add(kAnyWholeRun, {std::string("button/") + n + ".png"});
    }
    // Shown only on screens that load their own atlases.
    add(kAnyAtlas, range("bomb/bomb%d.png", 0, 5));
    add(kAnyAtlas, range("ice/ice%d.png", 0, 5));
    add(kAnyAtlas, range("stageStar%d.png", 1, 3));
    add(kAnyAtlas, {"blockTip/border.png", "blockTip/star.png", "battleButton/pauseBtn.png",
                    "countDown/countDownReady.png", "screenEffect/nice.png", "screenEffect/great.png",
                    "screenEffect/win.png", "screenEffect/gameOver.png", "screenEffect/warningScreen.png",
                    "clockBar/clockBorder.png", "clockBar/clockProgress.png", "icons/clock.png",
                    "gateClockBar/clockBorder.png", "gateClockBar/clockProgressGreen.png",
                    "gateClockBar/clockProgressYellow.png", "gateClockBar/clockProgressRed.png",
                    "coinBar/coinBarBg.png", "gateAnimCompleted.png", "gateAnimCountBg.png", "gatePropMask.png",
                    "gatePropLock.png", "itemDspRecom.png", "itemDspTip.png", "itemDspRelayout.png",
                    "itemDspBomb.png", "itemDspTimeFreeze.png", "propDspBtn.png", "propDspBtnDown.png",
                    "gateClear/starActiveAward.png", "gateClear/starNormalAward.png", "digEgg.png",
                    "digEggBroken.png", "mainEggBtn.png", "mainAchieveBtn.png", "stageOn.png", "stageOnPop.png",
                    "stagePassed.png", "stageLock.png", "stageLockFlag.png", "stageBoss.png", "hardTitle.png",
                    "hardNormal.png", "hardMedium.png", "hardHard.png", "hardCrazy.png",
                    "gateClear/awardGotBottom.png", "gateClear/awardGot.png", "gateClear/starBottom.png",
                    "gateClear/starNormal.png", "gateClear/starActive.png", "gameOverHarvestBg.png",
                    "gameOverMedal.png", "gameOverMedalBase.png"});
    // Names are neither sorted nor made unique, so one listed twice counts twice towards the total
    // the test expects.
    return out;
}

std::vector<std::string> wantedFiles() {
    // These entries are relative to res-default, whose prefix is added further down. "notifyStrCN"
    // is spelled out without a placeholder, so the same picture is asked for in each language.
    std::vector<std::string> out = {
        "loadingBg/loadingPageBg.jpg", "loadingBg/quinoralogo.png", "loadingBg/loading.png", "mainBg/mainBg.jpg",
        "mainBg/mainPanelBg.png", "mainBg/mainPanelBorderBg.png", "mainBg/propChooseBg.png", "battleBg/battleBg.jpg",
        "battleBg/battleBgGate.jpg", "battleBg/cloudTop.png", "battleBg/cloudCenter.png",
        "propChooseBg/gateTargetBg.png", "propChooseBg/gateTargetTip.png", "uiBg/dialogBg.png", "uiBg/baseLight.png",
        "guide/roleMsg.png", "guide/role1.png", "guide/indicator.png", "reviveBg/reviveBg.png",
        "digBg/digBottom.png", "digBg/digDescrip.png", "mission/bonus.png", "mission/missionTitle.png",
        "luckyBox/luckyBoxClose.png", "luckyBox/luckyBoxOpen.png", "eventBg/iphoneEvent.png",
        "gameOverBg/cryCat.png", "notifyStrCN/trimManual.png", "switcher/switcherOn.png",
        "switcher/switcherOff.png"};
    for (const std::string& page : range("gateBg/gateMap%d.jpg", 1, 9)) out.push_back(page);
    // The prefix goes on everything collected so far, the gate maps included. The order matters:
    // fonts lie outside res-default and the particle entries bring the prefix themselves, so both
    // are appended after this step. A new picture without the prefix belongs above it.
    for (std::string& f : out) f = "res-default/" + f;
    // Placeholders stay in the font names until the test expands them, so "gameOverTop{LANG}" is
    // checked as "fonts/gameOverTopCN.fnt" and "fonts/gameOverTopEN.fnt". The pictures a font
    // refers to are not listed here.
    for (const char* font : {"hitShowMsg", "hitShowFont35", "battleCoinNum", "battlePlusTime", "battleClockNum",
                             "battleScoreNum{LANG}", "animCount", "mainCoinNum", "mainGemNum", "mainHeartNum", "spinNum",
                             "digTime", "greenBtnNum", "gameOverScore", "gameOverTotal{LANG}", "gameOverTop{LANG}",
                             "gateOverTitle{LANG}", "gateStageNum", "mainChartsRank", "mainChartsDate",
                             "mainChartsScore", "mainChartsCoins", "mainChartsTime"}) {
        out.push_back(std::string("fonts/") + font + ".fnt");
    }
    // Each effect needs two files, its description and the picture of the same name, so the six
    // names give twelve entries.
    for (const char* p : {"battleBlockElimEffect", "raysEffect", "luckboxEffect", "starEffect1", "starEffect2",
                          "starEffect3"}) {
        out.push_back(std::string("res-default/particleEffect/") + p + ".plist");
        out.push_back(std::string("res-default/particleEffect/") + p + ".png");
    }
    return out;
}

// For each language the test first turns the atlases into a map from frame to the atlases holding
// it, then looks up each wanted frame there. Problems are collected rather than asserted one by
// one, so a single run lists them for both languages.
TEST(GameNames, EveryNamedFrameIsWhereTheScreensLook) {
    std::vector<std::string> problems;
    for (const std::string language : kLanguages) {
        // The map starts empty for each language. Carried over, a shared atlas such as "mainPage"
        // would be entered again for the second language, and its frames would look as if they
        // were in more than one atlas.
        std::map<std::string, std::vector<std::string>> atlasesOf; // frame -> atlases holding it (as named above)
        for (const char* atlas : kAtlases) {
            std::string text;
            // Only the file path gets the language's suffix; the map below is filled with the
            // atlas name as written, so that it can be compared with kWholeRun and with the wanted
            // places.
            const std::string plist = "res-default/" + inLanguage(atlas, language) + ".plist";
            // An unreadable file and a text that does not parse both end as an empty optional,
            // which the next check reports with one message.
            const auto root = readFile(located(plist, language), text) ? eng::Plist::parse(text) : std::nullopt;
            const eng::PlistValue* frames = root ? root->find("frames") : nullptr;
            if (!frames || !frames->isDict()) {
                problems.push_back(language + ": " + plist + ": missing or without frames");
                continue;
            }
            // Atlases are visited in the order of kAtlases, so a frame's list has that order too.
            for (const auto& entry : frames->entries()) atlasesOf[entry.first].push_back(atlas);
        }
        const auto wanted = wantedFrames();
        // This guards against entries dropped from the lists by accident. Ranges count in full, so
        // block 0 to 18 adds 19; whoever adds or removes a name must change the number as well.
        EXPECT_EQ(wanted.size(), 245u); // every sprite frame the screens name
        for (const auto& [name, where] : wanted) {
            const auto it = atlasesOf.find(name);
            if (it == atlasesOf.end()) {
                problems.push_back(language + ": " + name + ": in no atlas");
                continue;
            }
            // The frame cache is flat: one name, one picture.
            if (it->second.size() > 1) problems.push_back(language + ": " + name + ": in more than one atlas");
            // For a frame in several atlases only the first in kAtlases order is checked for its
            // place; the duplicate itself is already reported above.
            const std::string& atlas = it->second.front();
            // The conditional binds loosest, so this reads as two cases. For a whole-run frame, it
            // is a problem if the atlas is not in kWholeRun: found in "digPage", it is reported.
            // Otherwise it is a problem if a particular atlas was named and this is another:
            // "flower0.png" in "battlePage" is reported, while a frame marked kAnyAtlas passes
            // wherever it was found.
            if (where == kAnyWholeRun ? kWholeRun.count(atlas) == 0 : where != kAnyAtlas && where != atlas) {
                problems.push_back(language + ": " + name + ": in " + atlas + ", wanted in " + where);
            }
        }
    }
    // Each problem begins with a line break, so a failure prints them one below the other.
    std::string joined;
    for (const std::string& p : problems) joined += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << joined;
}

// This checks presence alone; no file is opened. A shared file that is missing is listed once per
// language, while one that exists just in a language's own folder is missing for the other.
TEST(GameNames, EveryNamedFileIsThere) {
    std::string missing;
    for (const std::string language : kLanguages) {
        for (const std::string& file : wantedFiles()) {
            // The suffix must be filled in before the search, since located uses the name as
            // given. For "EN", "fonts/battleScoreNum{LANG}.fnt" becomes
            // "fonts/battleScoreNumEN.fnt", tried below "i18n/EN/" and then at the asset root.
            const std::string relative = inLanguage(file, language);
            if (!std::filesystem::is_regular_file(located(relative, language))) missing += "\n  " + language + ": " + relative;
        }
    }
    EXPECT_TRUE(missing.empty()) << "missing:" << missing;
}

} // namespace
