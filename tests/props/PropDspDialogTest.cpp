// The prop description dialog opened from the stage prop screen: its column
// of props, the prop shown first, switching, the stars and Back.

#include "app/GateLayer.h"
#include "app/PageOpener.h"
#include "app/RoleGuide.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "props/GatePropLayer.h"
#include "props/GatePropPanel.h"
#include "props/PropDspDialog.h"
#include "props/PropDspPanel.h"
#include "props/PropItemTypes.h"
#include "screen/GateBoardFixture.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"

namespace {

} // namespace

class PropDspDialogTest : public GateBoardFixture {
protected:
    GatePropLayer* propPage() { return SceneMgr::shared().getGatePropPage(); }
    // Starts a game of its own on each call, so a test that calls it in a loop has to stop the
    // game in between. It gives null when the page is missing or when the tap did not open exactly
    // one dialog, and callers assert on that before using the result.
    PropDspDialog* openDialog(int width = 1280, int height = 720)
    {
        PageOpener::Request request;
        request.pageId = GatePropPage;
        request.stage = 2;
        request.guidesSeen = true;
        startGame(width, height, request);
        seconds(1.0f);
        if (!propPage())
            return nullptr;
        tap(BaseNode::absCenterWorldPos(*propPage()->getPropPanel()->getExplainBtn()));
        seconds(1.0f);
        const auto dialogs = childrenOf<PropDspDialog>(propPage());
        return dialogs.size() == 1 ? dialogs[0] : nullptr;
    }
    // Counts the stars that show the lit frame at this moment. The frame is looked up in the
    // cache, so the game's pictures must be loaded.
    static int litStars(PropDspPanel* panel)
    {
        const eng::SpriteFrame* lit = eng::SpriteFrameCache::shared().spriteFrameByName("gateClear/starActiveAward.png");
        int n = 0;
        for (int i = 0; i < PropDspPanel::kStars; ++i)
            n += panel->getStar(i)->isFrameDisplayed(lit) ? 1 : 0;
        return n;
    }
};

TEST_F(PropDspDialogTest, TheTipIsShownFirstAtTheTopOfAColumnThatEndsWithTheTimeFreeze)
{
    // The size objects serve as both window size and design size: the column's top is compared
    // with the same height.
    for (const auto& size : {eng::Size(1280, 720), eng::Size(960, 640), eng::Size(1024, 768)}) {
        SCOPED_TRACE(size.width);
        PropDspDialog* dialog = openDialog(static_cast<int>(size.width), static_cast<int>(size.height));
        ASSERT_NE(dialog, nullptr);
        // The list runs from the bottom of the column to the top, so the last entry, GateTip, is
        // the uppermost button.
        EXPECT_EQ(dialog->getPropItems(), (std::vector<int>{GateTimeFreeze, GateBomb, GateRelayout, GateTip}));
        // A reference into the dialog, so it must not be used after the game is stopped at the end
        // of the round.
        const auto& buttons = dialog->getPropBtns();
        ASSERT_EQ(buttons.size(), 4u);
        for (size_t i = 1; i < buttons.size(); ++i)
            EXPECT_GT(buttons[i]->getPositionY(), buttons[i - 1]->getPositionY()) << "bottom to top";
        // Rising centres alone would still allow overlap, so each button's lower edge must also
        // clear the upper edge of the one below it.
        for (size_t i = 1; i < buttons.size(); ++i)
            EXPECT_GE(buttons[i]->getBoundingBox().getMinY(), buttons[i - 1]->getBoundingBox().getMaxY()) << "apart";
        EXPECT_LE(dialog->getBackBtn()->getBoundingBox().getMaxY(), buttons[0]->getBoundingBox().getMinY())
            << "Back stays under the column";
        for (BaseButton* button : buttons) {
            const eng::Rect box = button->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0);
            EXPECT_GE(box.getMinY(), 0);
            EXPECT_LE(box.getMaxY(), size.height);
        }
        // Index 3 is the last of the four entries, which makes the tip the prop shown at opening.
        EXPECT_EQ(dialog->getCurrentIndex(), 3);
        EXPECT_EQ(buttons[3]->getBgFrameName(), "propDspBtnDown.png");
        EXPECT_EQ(dialog->getPanel()->getActiveProp(), GateTip);
        EXPECT_EQ(dialog->getPanel()->getDspLabel()->getString(), LangUtils::shared().getText("dspGateTip"));
        const eng::Image image = shot();
        save(image, "prop-dsp-" + std::to_string(static_cast<int>(size.width)) + ".png");
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(PropDspDialogTest, TappingSwitchesTheShownPropWithItsStarsAndBackCloses)
{
    PropDspDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const auto& buttons = dialog->getPropBtns();
    // The first case taps the prop that is already shown, which must leave it in place. The other
    // three each switch to a different one, and together they visit every button.
    const struct {
        size_t button;
        int prop;
        const char* text;
        int stars;
    } cases[] = {
        {3, GateTip, "dspGateTip", 4},
        {0, GateTimeFreeze, "dspGateTimeFreeze", 5},
        {1, GateBomb, "dspGateBomb", 4},
        {2, GateRelayout, "dspGateRelayout", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prop);
        tap(BaseNode::absCenterWorldPos(*buttons[c.button]));
        seconds(0.5f);
        EXPECT_EQ(dialog->getCurrentIndex(), static_cast<int>(c.button));
        EXPECT_EQ(dialog->getPanel()->getActiveProp(), c.prop);
        EXPECT_EQ(dialog->getPanel()->getDspLabel()->getString(), LangUtils::shared().getText(c.text));
        EXPECT_EQ(litStars(dialog->getPanel()), c.stars);
        // After each tap exactly one button has the pressed picture, so the one chosen before must
        // have been set back.
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->getBgFrameName(), i == c.button ? "propDspBtnDown.png" : "propDspBtn.png");
    }
    // Taps on the page under the dialog do nothing.
    tap(BaseNode::absCenterWorldPos(*propPage()->getBackBtn()));
    // A second is enough for Back on the page to reach the map, so a tap that got through the
    // dialog would show up as another page id.
    seconds(1.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePropPage);

    tap(BaseNode::absCenterWorldPos(*dialog->getBackBtn()));
    seconds(0.5f);
    // Asked through the page, because the dialog pointer can't be relied on after closing.
    EXPECT_TRUE(childrenOf<PropDspDialog>(propPage()).empty());
}

TEST_F(PropDspDialogTest, AnIndexOutOfTheListIsLoggedAndChangesNothing)
{
    PropDspDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // With four entries, valid indices are 0 to 3. Both 7 and -1 must be refused before anything
    // changes, so the opening choice at index 3 stays.
    dialog->activePanel(7);
    EXPECT_EQ(dialog->getCurrentIndex(), 3);
    dialog->activePanel(-1);
    EXPECT_EQ(dialog->getCurrentIndex(), 3);
    bool logged = false;
    // The line gives the refused index and the list's size as 7:4. It is searched for as part of a
    // line, so text around it doesn't matter.
    for (const std::string& line : log.lines())
        logged = logged || line.find("PropDspDialog activePanel error!7:4") != std::string::npos;
    EXPECT_TRUE(logged);
    // QuickTip is not among this dialog's props. It still sets the stars, to 5, but the text stays
    // that of the tip shown since opening.
    dialog->getPanel()->activeProp(QuickTip);
    EXPECT_EQ(litStars(dialog->getPanel()), 5);
    EXPECT_EQ(dialog->getPanel()->getDspLabel()->getString(), LangUtils::shared().getText("dspGateTip"))
        << "an unknown prop keeps the text it had";
}
