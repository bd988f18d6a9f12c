// The game started in each language, as the host starts it after a choice,
// with the title menu's about box open over the page: drawn in the three screen
// classes (saved under PAIRLINK_SHOT_DIR when set, for looking at), with the
// words and captions of the chosen language and nothing asked for and missing.

#include "data/GameConfig.h"
#include "engine/core/Scene.h"
#include "engine/render/Device.h"
#include "engine/render/Texture.h"
#include "support/GameFixture.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLandDialog.h"

class LanguageScreensTest : public GameFixture {
protected:
    BaseLandDialog* openAboutBox() {
        const LangUtils& lang = LangUtils::shared();
        BaseLandDialog* d = BaseLandDialog::createWithBtn(BaseLandDialog::StyleDialogBg | BaseLandDialog::StyleOkBtn);
        d->setTitleMsg(lang.getText("aboutTitle"));
        d->setCenterFontSize(26);
        d->setCenterMsg(lang.getText("aboutCenterMsg1") + lang.getText("aboutCenterMsg2") +
                        GameConfig::shared().getVersionName() + "\n" + lang.getText("aboutCenterMsg3") +
                        lang.getText("aboutCenterMsg4") + lang.getText("aboutCenterMsg5") +
                        lang.getText("aboutCenterMsg6"));
        eng::Director::shared().getRunningScene()->addChild(d, 100);
        return d;
    }
};

TEST_F(LanguageScreensTest, AboutBoxInEachLanguageAndScreenClass) {
    struct Case {
        int language;
        const char* code;
        const char* title;
        const char* okAtlas;
    };
    const Case languages[] = {{eng::Device::Chinese, "zh", "关于", "buttonStrCN"},
                              {eng::Device::English, "en", "About", "buttonStrEN"}};
    const std::pair<int, int> sizes[] = {{960, 640}, {1280, 720}, {1024, 768}};
    for (const Case& c : languages) {
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(std::string(c.code) + " " + std::to_string(w) + "x" + std::to_string(h));
            stopGame();
            log.clear();
            ASSERT_TRUE(LangUtils::shared().setChosenLangType(c.language));
            openPage(MainPage, w, h);
            seconds(0.6f);
            ASSERT_EQ(LangUtils::shared().getCurrentLangType(), c.language);
            BaseLandDialog* about = openAboutBox();
            seconds(0.5f);  // the frame's pop-up
            save(shot(), std::string("about-") + c.code + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png");

            ASSERT_NE(about->getTitleLabel(), nullptr);
            EXPECT_EQ(about->getTitleLabel()->getString(), c.title);
            // The OK caption comes from the language's caption atlas.
            ASSERT_NE(about->getOkBtn(), nullptr);
            const eng::Texture* caption = about->getOkBtn()->getBtnLabel()->getTexture();
            ASSERT_NE(caption, nullptr);
            EXPECT_NE(eng::TextureCache::shared().keyForTexture(caption).find(c.okAtlas), std::string::npos);
            // The title stays inside the dialog frame.
            const eng::Rect frame = about->getDialogBg()->getBoundingBox();
            const eng::Size title = about->getTitleLabel()->getContentSize();
            EXPECT_LE(title.width, frame.size.width - 40);
            EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        }
    }
}
