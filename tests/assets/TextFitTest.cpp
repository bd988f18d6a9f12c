// Every text of every language fits the box its screen lays it out in, measured
// by the game's own labels: BaseLabel through the SDL font rasterizer for
// system-font texts, LabelBMFont for the per-language bitmap fonts. The boxes
// are the screens' layout numbers; where a screen gives a label no box, the
// box is the free room the layout leaves it (named beside each row).

#include "AssetRoot.h"

#include "device/LangUtils.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Device.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "ui/BaseLabel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace assetcheck;

namespace {

using Text = std::function<std::string(const LangUtils&)>;

Text key(const std::string& k) {
    return [k](const LangUtils& l) { return l.getText(k); };
}

// A text built around a number, as the screens build it.
Text around(const std::string& first, const std::string& number, const std::string& second) {
    return [=](const LangUtils& l) { return l.getText(first) + number + l.getText(second); };
}

struct Box {
    const char* where;
    Text text;
    bool bold;
    float fontSize;
    float width;
    float height;  ///< 0: one line per line break, no wider than `width`
};

// The about box's centre text, joined as the title menu joins it.
std::string aboutText(const LangUtils& l) {
    return l.getText("aboutCenterMsg1") + l.getText("aboutCenterMsg2") + "1.0.0" + "\n" +
           l.getText("aboutCenterMsg3") + l.getText("aboutCenterMsg4") + l.getText("aboutCenterMsg5") +
           l.getText("aboutCenterMsg6");
}

std::vector<Box> systemFontBoxes(const LangUtils& lang) {
    std::vector<Box> boxes;
    auto add = [&](const char* where, Text text, bool bold, float size, float w, float h) {
        boxes.push_back(Box{where, std::move(text), bold, size, w, h});
    };
    // Role guide speech box: text area 560 x 156, size 28.
    for (const char* k : {"guideClassicWel", "guideThunderWel", "guideSkill", "guideGateWel1", "guideLuckyBox",
                          "guideGateHard", "guideGateWel2", "guideGateIce", "guideGateRounds", "guideGateBoss"}) {
        add("role guide", key(k), false, 28, 560, 156);
    }
    // Dialogs: a bold 42 title on the 720-wide frame, the centre text in 624 x 310.
    for (const char* k : {"aboutTitle", "achieveDoneTitle", "gatePassBossTitle"}) add("dialog title", key(k), true, 42, 640, 0);
    add("about box", aboutText, false, 26, 624, 310);
    add("dialog centre", key("achieveDoneMsg"), false, 36, 624, 310);
    // Award dialog: the tip in 624 x 310 at 30.
    for (const char* k : {"gatePassBossMsg", "giftPackDoneMsg"}) add("award dialog", key(k), false, 30, 624, 310);
    // Prop description panel: 616 x 240, size 34.
    for (const char* k : {"dspGateTip", "dspGateRelayout", "dspGateBomb", "dspGateTimeFreeze"}) {
        add("prop description", key(k), false, 34, 616, 240);
    }
    // Prop panels (700 x 520): from x 228 to the right edge less a margin, two
    // lines above the tile grid; the booster text in the size the panel picks.
    const float boosterSize = lang.isLongText() ? 24 : 26;
    add("booster description", key("itemShopDspDefault"), false, boosterSize, 448, 64);
    for (int i = 0; i <= 7; ++i) add("booster description", key("itemShopDsp" + std::to_string(i)), false, boosterSize, 448, 64);
    for (int i = 0; i <= 11; ++i) add("stage tips marquee", key("marqueeMsg" + std::to_string(i)), false, 25, 448, 64);
    // Bottom line of the booster panel: the total on the left (bold 26, then the
    // coin icon and the amount), the mission line right-aligned in what is left.
    add("booster total", key("totalCost"), true, 26, 120, 0);
    add("mission line", around("dailyMission", ": 388K/400K", ""), false, 26, 420, 0);
    add("mission line", key("dailyMissionDrawed"), false, 26, 420, 0);
    for (const char* k : {"gateDspNormal", "gateDspMedium", "gateDspHard", "gateDspCrazy"}) {
        add("stage difficulty line", key(k), true, 26, 420, 0);
    }
    // Prop tile foot (140 x 42, size 22): after the coin icon from x 62, or centred.
    add("tile foot after the coin", key("free"), false, 22, 72, 0);
    add("tile foot after the coin", key("gatePropChoose"), false, 22, 72, 0);
    add("tile foot", key("selected"), false, 22, 130, 0);
    add("tile foot", around("gatePropUnlock1", "88", "gatePropUnlock2"), false, 22, 130, 0);
    // Stage targets panel (320 wide): size 26 between the title and the tip.
    for (const char* k : {"gateTargetMsg0", "gateTargetMsg1"}) add("targets panel", key(k), false, 26, 280, 100);
    // Result page speech bubble: 380 x 216, size 36.
    add("fail bubble", key("gameOverFail"), false, 36, 380, 216);
    // Dig egg plate (700 x 120): the tip 640 wide under the bold 34 title, two
    // lines at most; the count-down text on one line.
    add("dig plate", key("digPage"), true, 34, 640, 0);
    add("dig plate", key("digTipDsp"), false, 26, 640, 64);
    add("dig count-down plate", key("digCoolDownDsp"), false, 32, 640, 0);
    // Daily mission view: bold 34 across the narrowest window (960) less 120, two lines.
    add("daily mission", around("dailyMissionTip", "400,000", ""), true, 34, 840, 90);
    add("daily mission", key("dailyMissionComplete"), true, 34, 840, 90);
    // Day button (140 wide): the day label, size 20.
    add("day button", around("dailyAwardsMsg1", "1", "dailyAwardsMsg2"), false, 20, 130, 0);
    add("day button", around("dailyAwardsMsg1", "7", "dailyAwardsMsg2s"), false, 20, 130, 0);
    // Achievement row (692 wide): the bold 30 description from x 68 to the award
    // block at 404, whose label (26) the award picture and amount follow.
    for (const char* kind : {"Revive", "Prop", "Star", "Game", "GateFailed"}) {
        const std::string k = std::string("userAchieve") + kind;
        add("achievement row", around(k + "1", "3000", k + "2"), true, 30, 330, 0);
    }
    add("achievement award", key("achieveAwardDsp"), false, 26, 100, 0);
    add("achievement award", key("userAchieveAward"), false, 24, 120, 0);
    // Exchange panel title (720 wide) and the lucky box keys label across the window.
    add("exchange title", key("exchangeTitle"), true, 42, 640, 0);
    add("lucky box keys", around("luckyKeys", ": 5/5", ""), false, 48, 600, 0);
    return boxes;
}

struct BitmapBox {
    const char* where;
    const char* font;  ///< the language-neutral name given to getI18nFont
    Text text;
    float scale;
    float width;
};

std::vector<BitmapBox> bitmapFontBoxes() {
    return {
        // Stage battle: the stage label (scale 0.8) and the rounds, on the board's top bar.
        {"battle stage label", "fonts/battleScoreNum", around("stage", " 80", ""), 0.8f, 300},
        {"battle rounds label", "fonts/battleScoreNum", around("gateRound", "3/3", ""), 1.0f, 300},
        // Result page: the titles beside their values.
        {"result titles", "fonts/gameOverTotal", key("totalCoin"), 1.0f, 220},
        {"result titles", "fonts/gameOverTotal", key("topScores"), 1.0f, 220},
        // Champion medal base, 300 wide.
        {"champion medal", "fonts/gameOverTop", key("btnChampionGrand"), 1.0f, 280},
        {"champion medal", "fonts/gameOverTop", key("btnChampionMonth"), 1.0f, 280},
        {"champion medal", "fonts/gameOverTop", key("btnChampionWeek"), 1.0f, 280},
        {"champion medal", "fonts/gameOverTop", key("btnChampionDay"), 1.0f, 280},
        // Stage prop panel title (700 wide) and the stage result title (scale 1.2).
        {"stage prop title", "fonts/gateOverTitle",
         [](const LangUtils& l) { return l.getText("stage") + " 80  " + l.getText("stageBoss"); }, 1.0f, 660},
        {"stage result title", "fonts/gateOverTitle", around("stage", "80", ""), 1.2f, 420},
    };
}

std::vector<unsigned> codePoints(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = n == 1 ? c : c & (0xFFu >> (n + 1));
        for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// Chinese breaks between any two characters; only spaced words must fit whole.
bool hasCjk(const std::string& text) {
    for (unsigned cp : codePoints(text)) {
        if (cp >= 0x2E80) return true;
    }
    return false;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

class TextFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_renderer = eng::sdl::SdlRenderer::createSoftware(64, 64);
        ASSERT_TRUE(m_renderer);
        m_platform = std::make_unique<eng::sdl::SdlPlatform>(*m_renderer, false);
        m_savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({assetRoot()});
        LangUtils& lang = LangUtils::shared();
        lang.resetForTest();
        ASSERT_TRUE(lang.setChosenLangType(GetParam()));
        lang.setCurrentLangType(eng::Device::shared().getLanguage());
        ASSERT_EQ(lang.loadLang(), 1);
    }
    void TearDown() override {
        LangUtils::shared().resetForTest();
        eng::BMFontCache::shared().removeAll();
        m_platform.reset();
        m_renderer.reset();
        eng::FileUtils::shared().setSearchPaths(m_savedRoots);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static eng::Size measure(const std::string& text, bool bold, float size, float width) {
        BaseLabel* label = BaseLabel::create(text, bold ? BaseLabel::kBoldFont : BaseLabel::kRegularFont, size,
                                             eng::Size(width, 0), eng::TextHAlignment::Left);
        return label ? label->getContentSize() : eng::Size();
    }

    std::unique_ptr<eng::sdl::SdlRenderer> m_renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> m_platform;
    std::vector<std::string> m_savedRoots;
};

TEST_P(TextFit, EverySystemFontTextFitsItsBox) {
    const LangUtils& lang = LangUtils::shared();
    ASSERT_GT(measure("Ag", false, 28, 0).height, 20.0f) << "no system font to measure with";
    std::vector<std::string> problems;
    eng::LogCapture log;
    for (const Box& box : systemFontBoxes(lang)) {
        const std::string text = box.text(lang);
        if (text.empty()) {
            problems.push_back(std::string(box.where) + ": empty text");
            continue;
        }
        std::ostringstream shown;
        shown << box.where << " \"" << text << "\"";
        if (box.height > 0) {
            // Laid out in the box's width: as tall as its wrapped lines.
            const eng::Size laid = measure(text, box.bold, box.fontSize, box.width);
            if (laid.height > box.height) {
                shown << ": " << laid.height << " high, box " << box.height;
                problems.push_back(shown.str());
            }
            // A word wider than the box would be cut in two.
            if (!hasCjk(text)) {
                for (const std::string& word : words(text)) {
                    const float w = measure(word, box.bold, box.fontSize, 0).width;
                    if (w > box.width) problems.push_back(shown.str() + ": \"" + word + "\" wider than the box");
                }
            }
        } else {
            const eng::Size line = measure(text, box.bold, box.fontSize, 0);
            if (line.width > box.width) {
                shown << ": " << line.width << " wide, room " << box.width;
                problems.push_back(shown.str());
            }
        }
    }
    for (const std::string& line : log.lines()) problems.push_back("log: " + line);
    std::string joined;
    for (const std::string& p : problems) joined += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << joined;
}

TEST_P(TextFit, EveryBitmapFontTextFitsItsRoomWithEveryGlyph) {
    const LangUtils& lang = LangUtils::shared();
    std::vector<std::string> problems;
    eng::LogCapture log;
    for (const BitmapBox& box : bitmapFontBoxes()) {
        const std::string font = lang.getI18nFont(box.font);
        const std::string text = box.text(lang);
        const eng::BMFontConfiguration* cfg = eng::BMFontCache::shared().configuration(font);
        eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
        if (!cfg || !label) {
            problems.push_back(font + ": does not load");
            continue;
        }
        const float width = label->getContentSize().width * box.scale;
        if (width > box.width) {
            problems.push_back(std::string(box.where) + " \"" + text + "\" in " + font + ": " + std::to_string(width) +
                               " wide, room " + std::to_string(box.width));
        }
        for (unsigned cp : codePoints(text)) {
            if (!cfg->glyph(cp)) problems.push_back(font + " lacks U+" + std::to_string(cp) + " of \"" + text + "\"");
        }
    }
    for (const std::string& line : log.lines()) problems.push_back("log: " + line);
    std::string joined;
    for (const std::string& p : problems) joined += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << joined;
}

// Captions are pictures; those shown on the round buttons (128 wide, a face of
// about 112 inside the rim) must keep their words on the face.
TEST_P(TextFit, EveryRoundButtonCaptionStaysOnTheButtonFace) {
    const LangUtils& lang = LangUtils::shared();
    const std::string atlas = "res-default/" + lang.getI18nPlist("buttonStr");
    auto& frames = eng::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile(atlas + ".plist");
    const auto bytes = eng::FileUtils::shared().readAll(atlas + ".png");
    eng::Image sheet;
    ASSERT_TRUE(bytes && m_platform->decoder().decode(*bytes, atlas + ".png", sheet)) << atlas;
    std::vector<std::string> problems;
    for (const char* caption : {"button/settingBtnStr.png", "button/moreBtnStr2.png", "button/serviceBtnStr.png",
                                "button/backRBtnStr.png", "button/continueBtnStr.png", "button/quitBtnStr.png",
                                "button/gateSettingBtnStr.png"}) {
        eng::SpriteFrame* frame = frames.spriteFrameByName(caption);
        if (!frame) {
            problems.push_back(std::string(caption) + ": missing");
            continue;
        }
        const eng::Rect& r = frame->getRect();
        int left = -1, right = -1;
        for (int x = static_cast<int>(r.origin.x); x < static_cast<int>(r.origin.x + r.size.width); ++x) {
            for (int y = static_cast<int>(r.origin.y); y < static_cast<int>(r.origin.y + r.size.height); ++y) {
                if (sheet.pixel(x, y)[3] > 32) {
                    if (left < 0) left = x;
                    right = x;
                    break;
                }
            }
        }
        if (left < 0) problems.push_back(std::string(caption) + ": blank");
        else if (right - left + 1 > 112) problems.push_back(std::string(caption) + ": " + std::to_string(right - left + 1) + " wide");
    }
    frames.removeAll();
    std::string joined;
    for (const std::string& p : problems) joined += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << joined;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values(eng::Device::Chinese, eng::Device::English),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(LangUtils::folderCode(info.param));
                         });

} // namespace
